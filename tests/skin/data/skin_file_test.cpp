// Skin files as an author hands them over: a description with its pictures or a compressed
// skin file, read into a store only when the skin would load, and the files a skin is made of.
#include "skin/data/skin_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "skin/data/skin_data.h"
#include "tests/support/small_skin_pictures.h"

namespace skin {
namespace {

namespace fs = std::filesystem;

// A complete small description: the five sections, a picture and mask, two active pictures, one
// caption object and one button control using picture 0.
const std::string kSkin =
    "[VERSION]\r\nskinname=Small\r\n"
    "[PICTURES]\r\npicture=frame.bmp\r\nmask=mask.bmp\r\nactivepicturescount=2\r\n0=a.bmp\r\n1=b.bmp\r\n"
    "[FORMINFO]\r\nclientrect=2,4,18,14\r\n"
    "[SKINOBJECTS]\r\ncount=1\r\n0=caption:caption\r\n[caption]\r\nskinrect=2,0,12,4\r\n"
    "[SKINCONTROLS]\r\ncount=1\r\n0=button:button\r\n[button]\r\npictureindex=0\r\nskinrect=0,10,20,30\r\n";

// Remembers every message a skin data sends to the application's forms.
class RecordingForms final : public SkinFormRegistry {
 public:
  // The registry names itself as the only form, so every message the skin data sends to forms is
  // recorded in sent.
  std::vector<SkinFormHandle> Forms() const override { return {this}; }
  void SendToForm(SkinFormHandle, std::uint32_t msg, std::uintptr_t, std::intptr_t) override {
    sent.push_back(msg);
  }
  std::vector<std::uint32_t> sent;
};

class SkinFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name combines the process id and the test name, so tests and parallel runs
    // never share files; TearDown removes it.
    dir_ = fs::temp_directory_path() / ("skin_file_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // The pictures the description names are written before the description that refers to them.
    test_support::WriteSmallSkinPictures(dir_);
    Write("skin.ini", kSkin);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) const {
    // Binary mode with truncation writes the bytes exactly, NULs and CRLF included, and replaces
    // any earlier content.
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Loads a store into a fresh skin data, with a recording registry attached, and reports whether
  // a skin resulted.
  static bool Loads(const TbsCompressedStoredSkin& store) {
    TbsSkinData data;
    RecordingForms forms;
    data.SetFormRegistry(&forms);
    data.LoadStoredSkin(store);
    return !data.SkinEmpty;
  }
  fs::path dir_;
};

TEST_F(SkinFile, ADescriptionAndItsPackedFileGiveTheSameSkin) {
  TbsCompressedStoredSkin fromDescription;
  ReadSkinFile(fromDescription, dir_ / "skin.ini");
  EXPECT_EQ(fromDescription.FileName, "skin.ini");

  // With a third path, PackSkinFile also writes the compressed stream on its own, which is
  // compared with the store below.
  PackSkinFile(dir_ / "skin.ini", dir_ / "small.skn", dir_ / "small.zlib");
  TbsCompressedStoredSkin fromFile;
  ReadSkinFile(fromFile, dir_ / "small.skn");
  EXPECT_EQ(fromFile.CompressedFileName, "small.skn");
  // The description and its packed file must give the same compressed stream.
  EXPECT_EQ(fromFile.CompressedStream, fromDescription.CompressedStream);
  const std::string stream = Slurp(dir_ / "small.zlib");
  EXPECT_EQ(std::string(fromFile.CompressedStream.begin(), fromFile.CompressedStream.end()), stream);

  TbsSkinData data;
  RecordingForms forms;
  data.SetFormRegistry(&forms);
  data.LoadStoredSkin(fromFile);
  EXPECT_FALSE(data.SkinEmpty);
  EXPECT_EQ(data.skinname, "Small");
  EXPECT_EQ(data.ActivePictures.size(), 2u);
  // The button is the only control, so it sits at index 0.
  EXPECT_EQ(data.FindSkinControl("button"), 0);
}

TEST_F(SkinFile, CheckingThatASkinLoadsTellsNoForm) {
  RecordingForms application;
  // Reading a description checks that the skin would load; with an application registry installed,
  // that check must send nothing to it.
  SetApplicationSkinFormRegistry(&application);
  TbsCompressedStoredSkin store;
  ReadSkinFile(store, dir_ / "skin.ini");
  // The registry is cleared before the expectations so that no later test sees it.
  SetApplicationSkinFormRegistry(nullptr);
  EXPECT_TRUE(application.sent.empty());
  EXPECT_FALSE(store.IsEmpty());
}

// Each case must throw an ESkinFileError whose message names the file and the reason, while the
// store keeps its earlier stream and still loads.
TEST_F(SkinFile, ASkinThatWouldNotLoadLeavesTheStoreAsItWas) {
  TbsCompressedStoredSkin version4;
  TbsSkinPackageWriter writer;
  // A package holding only the version number 4.
  writer.WriteInt32(4);
  version4.StorePackage(writer.Bytes());
  version4.SaveToCompressedFile(dir_ / "version4.skn");
  std::string laterFile(4, '\0');
  // The first four bytes hold 4, which the "later file version" case expects to be refused.
  laterFile[0] = 4;
  Write("later.skn", laterFile + std::string(8, '\1'));
  Write("corrupt.skn", std::string("\3\0\0\0\5\0\0\0xxxxx", 13));

  std::string malformed = kSkin;
  // 17 is the length of "skinrect=2,0,12,4"; the caption's rectangle gets an empty field, which
  // surfaces as "does not load".
  malformed.replace(malformed.find("skinrect=2,0,12,4"), 17, "skinrect=2,,12,4");

  struct Case {
    const char* name;
    std::string description;  // written as skin.ini when not empty
    std::string file;         // the file handed over
    std::string reason;       // part of the message
  } cases[] = {
      {"no file", "", "absent.ini", "is not a readable file"},
      {"a section missing", "[VERSION]\r\n[PICTURES]\r\n[FORMINFO]\r\n[SKINOBJECTS]\r\n", "skin.ini",
       "lacks one of"},
      {"a picture missing",
       "[VERSION]\r\n[PICTURES]\r\npicture=gone.bmp\r\n[FORMINFO]\r\n[SKINOBJECTS]\r\n[SKINCONTROLS]\r\n",
       "skin.ini", "gone.bmp"},
      {"a malformed rectangle", malformed, "skin.ini", "does not load"},
      {"a later file version", "", "later.skn", "version up to 3"},
      {"a later package version", "", "version4.skn", "version above 3"},
      {"corrupt compressed data", "", "corrupt.skn", "compression error"},
  };

  TbsCompressedStoredSkin good;
  ReadSkinFile(good, dir_ / "skin.ini");
  for (const Case& c : cases) {
    if (!c.description.empty()) Write("skin.ini", c.description);
    TbsCompressedStoredSkin store;
    // Each case starts from a copy of the good stream so that any change to the store is visible
    // at 328.
    store.CompressedStream = good.CompressedStream;
    try {
      ReadSkinFile(store, dir_ / c.file);
      ADD_FAILURE() << c.name << ": read without an error";
    } catch (const ESkinFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_EQ(store.CompressedStream, good.CompressedStream) << c.name;
    EXPECT_TRUE(Loads(store)) << c.name;
    Write("skin.ini", kSkin);
  }
}

TEST_F(SkinFile, TheFilesASkinIsMadeOf) {
  // A description's parts are the description itself, then the picture, the mask and the active
  // pictures in order; a packed file is its only part.
  EXPECT_EQ(SkinFileParts(dir_ / "skin.ini"),
            (std::vector<fs::path>{dir_ / "skin.ini", dir_ / "frame.bmp", dir_ / "mask.bmp", dir_ / "a.bmp",
                                   dir_ / "b.bmp"}));
  PackSkinFile(dir_ / "skin.ini", dir_ / "small.skn");
  EXPECT_FALSE(LooksLikeSkinDescription(dir_ / "small.skn"));
  EXPECT_TRUE(LooksLikeSkinDescription(dir_ / "skin.ini"));
  EXPECT_EQ(SkinFileParts(dir_ / "small.skn"), (std::vector<fs::path>{dir_ / "small.skn"}));
}

}  // namespace
}  // namespace skin
