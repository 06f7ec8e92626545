// Loading skin packages into TbsSkinData: order of messages, failures, record lists, lookups,
// [FORMINFO] completion, the compressed store and TbsResourceStrData.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/gdi/bmp_codec.h"
#include "platform/classlib/layout_reader.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_data_classes.h"
#include "skin/data/skin_values.h"
#include "skin/data/skin_zlib.h"

namespace skin {
namespace {

// One logged SendToForm call. skinEmpty records the data's SkinEmpty at the moment of sending, so
// tests can tell which messages arrive while the skin is still empty.
struct Sent {
  SkinFormHandle form;
  std::uint32_t msg;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  bool skinEmpty;
};

// Stands in for the application object: forms in order, every message logged.
class RecordingForms : public SkinFormRegistry {
 public:
  // Forms hands back the forms in the given order. The fixture passes {&second, &owner, &third},
  // so any owner-first ordering seen in the log must come from TbsSkinData, not from this
  // registry.
  explicit RecordingForms(std::vector<SkinFormHandle> forms) : forms_(std::move(forms)) {}
  std::vector<SkinFormHandle> Forms() const override { return forms_; }
  // wParam is read back as the TbsSkinData being announced. The load test checks that every
  // message carries the data object's own address there.
  void SendToForm(SkinFormHandle form, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override {
    const auto* data = reinterpret_cast<const TbsSkinData*>(wParam);
    log.push_back({form, msg, wParam, lParam, data->SkinEmpty});
  }
  // Keeps only the message ids, so a whole announcement sequence can be compared in one EXPECT_EQ.
  std::vector<std::uint32_t> Messages() const {
    std::vector<std::uint32_t> out;
    for (const Sent& s : log) out.push_back(s.msg);
    return out;
  }
  std::vector<Sent> log;

 private:
  std::vector<SkinFormHandle> forms_;
};

// The bit depth is set separately from the fill. The load test checks that the depth survives the
// package, for example 8 for the main picture and 1 for the mask.
gdi::Bitmap Picture(int w, int h, int bits, gdi::Pixel fill) {
  gdi::Bitmap b(w, h, fill);
  b.setBitsPerPixel(bits);
  return b;
}

// Of the six [SKINCONTROLS] entries, "broken" has no colon and "odd:nosuchtype" names an unknown
// type, so four controls load. Entry 4 reuses the record name button with panel data, and entry 5
// has an empty name.
const char* const kDescription =
    "[VERSION]\r\nskinname=Test\r\n"
    "[PICTURES]\r\npicture=p.bmp\r\nmask=m.bmp\r\nactivepicturescount=2\r\n0=a.bmp\r\n1=b.bmp\r\n"
    "[FORMINFO]\r\nclientrect=5,24,157,135\r\nlefttoppoint=34,26\r\nrightbottompoint=151,131\r\n"
    "[SKINOBJECTS]\r\ncount=2\r\n0=caption:caption\r\n1=closebutton:stdbutton\r\n"
    "[caption]\r\nskinrect=24,3,89,21\r\nfontstyle=fsbold\r\n"
    "[closebutton]\r\ncommand=cmclose\r\npictureindex=0\r\n"
    "[SKINCONTROLS]\r\ncount=6\r\n0=button:button\r\n1=broken\r\n2=odd:nosuchtype\r\n3=listview:listview\r\n"
    "4=button:panel\r\n5=:label\r\n"
    "[button]\r\npictureindex=1\r\nskinrect=1,1,36,26\r\n";

// The defaults build a version 3 package with two active pictures from kDescription. Each test
// changes only the field it is about.
struct PackageParts {
  std::int32_t version = 3;
  bool legacyPictures = false;
  int activePictures = 2;
  std::string description = kDescription;
};

// The package is written as: version, main picture, empty inactive picture, mask, two legacy
// pictures only when asked, active picture count, the pictures, then the description. The folder
// test compares LoadFromSkinFile's bytes against this, so the order matters.
std::vector<std::uint8_t> BuildPackage(const PackageParts& parts) {
  TbsSkinPackageWriter w;
  w.WriteInt32(parts.version);
  w.WriteFlaggedBmp(Picture(16, 12, 8, 0x336699));
  w.WriteFlaggedBmp(gdi::Bitmap{});
  w.WriteFlaggedBmp(Picture(16, 12, 1, 0));
  if (parts.legacyPictures) {
    w.WriteFlaggedBmp(Picture(3, 3, 24, 0x123456));
    w.WriteFlaggedBmp(gdi::Bitmap{});
  }
  w.WriteInt32(parts.activePictures);
  // Picture i is 10 + i wide with fill 0x010101 * (i + 1). For i = 1 that gives an 11-wide picture
  // filled 0x020202, matching b.bmp in the folder test.
  for (int i = 0; i < parts.activePictures; ++i) w.WriteBmp(Picture(10 + i, 7, 24, gdi::Pixel(0x010101 * (i + 1))));
  w.WriteText(parts.description);
  return w.TakeBytes();
}

class SkinDataLoad : public ::testing::Test {
 protected:
  void Store(const PackageParts& parts) { stored.StorePackage(BuildPackage(parts)); }
  // The owner sits second in the registry order, so announcing to the owner first shows up as a
  // reordering.
  int owner = 0, second = 0, third = 0;
  RecordingForms forms{{&second, &owner, &third}};
  TbsCompressedStoredSkin stored;
  TbsSkinData data;
  void SetUp() override {
    data.SetFormRegistry(&forms);
    data.SetOwnerForm(&owner);
  }
};

// SetCompressedStoredSkin loads the store straight away, so SkinEmpty is already false on the next
// line, with no separate LoadStoredSkin call.
TEST_F(SkinDataLoad, LoadsPicturesAndRecordsAndAnnouncesToTheOwnerFormFirst) {
  Store({});
  data.SetCompressedStoredSkin(&stored);
  EXPECT_FALSE(data.SkinEmpty);
  EXPECT_EQ(data.Picture.size(), (gdi::Size{16, 12}));
  EXPECT_EQ(data.Picture.bitsPerPixel(), 8);
  EXPECT_TRUE(data.InactivePicture.empty());
  EXPECT_EQ(data.Mask.bitsPerPixel(), 1);
  ASSERT_EQ(data.ActivePictures.size(), 2u);
  EXPECT_EQ(data.ActivePictures[1].width(), 11);
  // With two active pictures only indices 0 and 1 are valid. Indices past either end give null
  // rather than failing.
  EXPECT_EQ(data.ActivePicture(2), nullptr);
  EXPECT_EQ(data.ActivePicture(-1), nullptr);
  EXPECT_EQ(data.skinname, "Test");
  EXPECT_EQ(data.ActivePictureNames, (std::vector<std::string>{"a.bmp", "b.bmp"}));

  ASSERT_EQ(data.SkinObjects.size(), 2u);
  EXPECT_EQ(data.SkinObjects[0]->ClassName(), "TbsDataSkinCaption");
  EXPECT_EQ(dynamic_cast<TbsDataSkinStdButton&>(*data.SkinObjects[1]).command, cmClose);
  // "broken" (no colon) and "odd:nosuchtype" make nothing; the rest load in order.
  ASSERT_EQ(data.SkinControls.size(), 4u);
  // Lookup is case sensitive ("Button" gives -1). The name button appears at index 0 and at index
  // 2 (the panel), and the first match, 0, wins. The empty name finds the ":label" control at 3.
  EXPECT_EQ(data.FindSkinControl("button"), 0);
  EXPECT_NE(dynamic_cast<TbsDataSkinButtonControl*>(data.SkinControls[0].get()), nullptr);
  EXPECT_EQ(data.SkinControls[2]->ClassName(), "TbsDataSkinPanelControl");
  EXPECT_EQ(data.FindSkinControl("listview"), 1);
  EXPECT_EQ(data.FindSkinControl("Button"), -1);
  EXPECT_EQ(data.FindSkinControl(""), 3);
  EXPECT_EQ(data.FindSkinObject("closebutton"), 1);
  EXPECT_EQ(data.FindSkinObject("button"), -1);

  // Each message goes to all three forms before the next message starts, giving nine entries
  // grouped by message.
  std::vector<std::uint32_t> expected;
  for (std::uint32_t msg : {WM_SKINDATA_BEFORE_CHANGE, WM_SKINDATA_CHANGED, WM_SKINDATA_AFTER_CHANGE}) {
    expected.insert(expected.end(), {msg, msg, msg});
  }
  EXPECT_EQ(forms.Messages(), expected);
  std::vector<SkinFormHandle> order;
  for (const Sent& s : forms.log) order.push_back(s.form);
  // Only the first round is checked. The owner comes first, then the registry's order with the
  // owner skipped.
  EXPECT_EQ(std::vector<SkinFormHandle>(order.begin(), order.begin() + 3),
            (std::vector<SkinFormHandle>{&owner, &second, &third}));
  for (const Sent& s : forms.log) {
    EXPECT_EQ(s.wParam, reinterpret_cast<std::uintptr_t>(&data));
    EXPECT_EQ(s.lParam, 1000);
    // The skin reads as empty only while BEFORE_CHANGE is being delivered; CHANGED and
    // AFTER_CHANGE see it loaded.
    EXPECT_EQ(s.skinEmpty, s.msg == WM_SKINDATA_BEFORE_CHANGE);
  }
}

// SetOwnerForm sends nothing. Clearing the strings sends WM_SKINDATA_STRINGS_CHANGED to each form
// in plain registry order, which makes up the three entries.
TEST_F(SkinDataLoad, WithoutAnOwnerFormEveryFormHearsInFormOrder) {
  data.SetOwnerForm(nullptr);
  data.SetResourceStrData(nullptr);
  ASSERT_EQ(forms.log.size(), 3u);
  EXPECT_EQ(forms.log[0].form, &second);
  EXPECT_EQ(forms.log[1].form, &owner);
  EXPECT_EQ(forms.log[2].msg, WM_SKINDATA_STRINGS_CHANGED);
}

// 18 entries = 2 loads × 3 messages × 3 forms. The second load rebuilds the records rather than
// adding to them.
TEST_F(SkinDataLoad, LoadingTwiceAnnouncesTwiceAndGivesTheSameRecords) {
  Store({});
  data.LoadStoredSkin(stored);
  SkinFieldList first = data.SkinControls[0]->Fields();
  data.LoadStoredSkin(stored);
  EXPECT_EQ(forms.log.size(), 18u);
  ASSERT_EQ(data.SkinControls.size(), 4u);
  EXPECT_EQ(data.SkinControls[0]->Fields().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(data.SkinControls[0]->Fields()[i].value, first[i].value);
}

// A version 2 package carries two extra legacy pictures after the mask. Loading it must give the
// same pictures, controls and client rect as the version 3 twin, so the loader reads past those
// pictures.
TEST_F(SkinDataLoad, VersionTwoLegacyPicturesAreSkipped) {
  PackageParts v2;
  v2.version = 2;
  v2.legacyPictures = true;
  Store(v2);
  data.LoadStoredSkin(stored);
  TbsSkinData twin;
  TbsCompressedStoredSkin v3;
  v3.StorePackage(BuildPackage({}));
  twin.LoadStoredSkin(v3);
  EXPECT_EQ(data.Picture, twin.Picture);
  EXPECT_EQ(data.Mask, twin.Mask);
  ASSERT_EQ(data.ActivePictures.size(), twin.ActivePictures.size());
  for (std::size_t i = 0; i < data.ActivePictures.size(); ++i) EXPECT_EQ(data.ActivePictures[i], twin.ActivePictures[i]);
  ASSERT_EQ(data.SkinControls.size(), twin.SkinControls.size());
  for (std::size_t i = 0; i < data.SkinControls.size(); ++i) {
    EXPECT_EQ(data.SkinControls[i]->RecordName, twin.SkinControls[i]->RecordName);
  }
  EXPECT_EQ(data.clientrect, twin.clientrect);
}

// Each case first loads a good skin, so a failing load must clear it. Only the first BEFORE_CHANGE
// round reaches the forms, with no CHANGED or AFTER_CHANGE. Version 4 fails quietly; the other
// cases throw.
TEST_F(SkinDataLoad, FailedLoadsLeaveTheSkinEmptyWithoutChangedMessage) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> compressed;
    bool throws;
  };
  std::vector<Case> cases;
  {
    PackageParts v4;
    v4.version = 4;
    TbsCompressedStoredSkin s;
    s.StorePackage(BuildPackage(v4));
    cases.push_back({"version 4", s.CompressedStream, false});
  }
  {
    TbsCompressedStoredSkin s;
    s.StorePackage(BuildPackage({}));
    auto corrupt = s.CompressedStream;
    corrupt[corrupt.size() / 2] ^= 0x5A;
    corrupt[corrupt.size() / 2 + 1] ^= 0xA5;
    cases.push_back({"corrupt stream", corrupt, true});
    auto truncated = s.CompressedStream;
    truncated.resize(truncated.size() / 2);
    cases.push_back({"truncated stream", truncated, true});
  }
  {
    PackageParts bad;
    // 18 is the length of "skinrect=1,1,36,26". The replacement leaves a rectangle of only three
    // numbers.
    bad.description.replace(bad.description.find("skinrect=1,1,36,26"), 18, "skinrect=1,1,36");
    TbsCompressedStoredSkin s;
    s.StorePackage(BuildPackage(bad));
    cases.push_back({"malformed rectangle", s.CompressedStream, true});
  }
  {
    std::vector<std::uint8_t> package = BuildPackage({});
    package.resize(60);  // ends inside the main picture
    TbsCompressedStoredSkin s;
    s.StorePackage(package);
    cases.push_back({"short BMP", s.CompressedStream, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store({});
    data.LoadStoredSkin(stored);  // a loaded skin first: a failed load must not leave it half there
    ASSERT_FALSE(data.SkinEmpty);
    forms.log.clear();
    TbsCompressedStoredSkin failing;
    failing.CompressedStream = c.compressed;
    if (c.throws) {
      EXPECT_ANY_THROW(data.LoadStoredSkin(failing));
    } else {
      EXPECT_NO_THROW(data.LoadStoredSkin(failing));
    }
    EXPECT_TRUE(data.SkinEmpty);
    EXPECT_TRUE(data.SkinControls.empty());
    EXPECT_TRUE(data.Picture.empty());
    EXPECT_TRUE(data.ActivePictures.empty());
    std::vector<std::uint32_t> before(3, WM_SKINDATA_BEFORE_CHANGE);
    EXPECT_EQ(forms.Messages(), before);
  }
}

// Bad deflate data surfaces as EDecompressionError with the text "compression error".
TEST_F(SkinDataLoad, CorruptStreamReportsCompressionError) {
  stored.CompressedStream = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF};
  try {
    data.LoadStoredSkin(stored);
    FAIL() << "no error";
  } catch (const EDecompressionError& e) {
    EXPECT_STREQ(e.what(), "compression error");
  }
}

// A store holding no stream is ignored entirely. No messages are sent and the skin already loaded
// stays worn.
TEST_F(SkinDataLoad, EmptyStoreChangesNothing) {
  Store({});
  data.LoadStoredSkin(stored);
  forms.log.clear();
  TbsCompressedStoredSkin empty;
  data.LoadStoredSkin(empty);
  EXPECT_TRUE(forms.log.empty());
  EXPECT_FALSE(data.SkinEmpty);
}

// With a count of zero active pictures, the button's pictureindex finds no picture and the lookup
// returns null.
TEST_F(SkinDataLoad, NoFurtherPicturesMeansNoPictureForIndexZero) {
  PackageParts none;
  none.activePictures = 0;
  Store(none);
  data.LoadStoredSkin(stored);
  EXPECT_TRUE(data.ActivePictures.empty());
  const auto& button = dynamic_cast<const TbsDataSkinButtonControl&>(*data.SkinControls[0]);
  EXPECT_EQ(data.ActivePicture(button.pictureindex), nullptr);
}

// With a mask, maskrectarea starts as clientrect or is widened to enclose it: {4,30,150,137} with
// {5,24,157,135} gives {4,24,157,137}. lefttoppoint 2,2 is clamped to clientrect's corner 5,24,
// unless rightbottompoint has the same x.
TEST(SkinDataFormInfo, CompletionRules) {
  struct Case {
    const char* name;
    const char* pictures;
    const char* forminfo;
    gdi::Rect maskrectarea;
    gdi::Point hittestlefttoppoint;
    gdi::Point lefttoppoint;
  } cases[] = {
      {"mask copies clientrect", "mask=m.bmp", "clientrect=5,24,157,135\r\nlefttoppoint=34,26\r\nrightbottompoint=151,131",
       {5, 24, 157, 135}, {34, 26}, {34, 26}},
      {"no mask keeps null maskrectarea", "", "clientrect=5,24,157,135\r\nlefttoppoint=34,26\r\nrightbottompoint=151,131",
       {}, {}, {34, 26}},
      {"mask widens to clientrect", "mask=m.bmp",
       "clientrect=5,24,157,135\r\nmaskrectarea=4,30,150,137\r\nlefttoppoint=34,26\r\nrightbottompoint=151,131\r\n"
       "hittestlefttoppoint=0,9",
       {4, 24, 157, 137}, {34, 26}, {34, 26}},
      {"corner clamped into clientrect", "", "clientrect=5,24,157,135\r\nlefttoppoint=2,2\r\nrightbottompoint=151,131",
       {}, {}, {5, 24}},
      {"same x: no clamping", "", "clientrect=5,24,157,135\r\nlefttoppoint=2,2\r\nrightbottompoint=2,131", {}, {}, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TbsSkinData data;
    // MaskName is set directly, since only LoadFormInfo runs here. c.pictures matters only as
    // empty or not.
    data.MaskName = std::string(c.pictures).empty() ? "" : "m.bmp";
    data.LoadFormInfo(TbsSkinDescription(std::string("[FORMINFO]\r\n") + c.forminfo + "\r\n"));
    EXPECT_EQ(data.maskrectarea, c.maskrectarea);
    EXPECT_EQ(data.hittestlefttoppoint, c.hittestlefttoppoint);
    EXPECT_EQ(data.lefttoppoint, c.lefttoppoint);
  }
  // The hint data starts at font height 12, but reading a description that lacks the key gives 14.
  // The constructor and the reader keep different defaults.
  TbsSkinData fresh;
  EXPECT_EQ(fresh.bgpictureindex, -1);
  EXPECT_EQ(fresh.mdibgpictureindex, -1);
  EXPECT_TRUE(fresh.SkinEmpty);
  EXPECT_EQ(fresh.HintWindowData.fontheight, 12);
  fresh.HintWindowData.ReadFromDescription(TbsSkinDescription(""));
  EXPECT_EQ(fresh.HintWindowData.fontheight, 14);
}

// The process id and a static counter make each folder name distinct. The destructor removes the
// folder and everything in it.
class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / ("skinpkg_" + std::to_string(::getpid()) + "_" +
                                                                 std::to_string(counter_++))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, std::string_view text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

TEST(CompressedStoredSkin, BuildsFromADescriptionFileAndReadsCompressedFiles) {
  TempFolder folder;
  gdi::writeBmpFile(Picture(16, 12, 8, 0x336699), folder.path() / "p.bmp");
  gdi::writeBmpFile(Picture(16, 12, 1, 0), folder.path() / "m.bmp");
  gdi::writeBmpFile(Picture(10, 7, 24, 0x010101), folder.path() / "a.bmp");
  gdi::writeBmpFile(Picture(11, 7, 24, 0x020202), folder.path() / "b.bmp");
  folder.Write("skin.ini", kDescription);

  TbsCompressedStoredSkin stored;
  // The pictures named in [PICTURES] are read from the description's folder. The result must equal
  // BuildPackage byte for byte.
  ASSERT_TRUE(stored.LoadFromSkinFile(folder.path() / "skin.ini"));
  EXPECT_EQ(stored.FileName, "skin.ini");
  std::vector<std::uint8_t> package;
  stored.DecompressTo(package);
  EXPECT_EQ(package, BuildPackage({}));

  stored.SaveToCompressedFile(folder.path() / "skin.skn");
  TbsCompressedStoredSkin reread;
  reread.LoadFromCompressedFile(folder.path() / "skin.skn");
  EXPECT_EQ(reread.CompressedStream, stored.CompressedStream);

  // A description without [SKINCONTROLS] is ignored; the store keeps what it had.
  std::string partial = kDescription;
  // 14 is the length of "[SKINCONTROLS]". Without that section LoadFromSkinFile returns false and
  // keeps the previous stream.
  partial.replace(partial.find("[SKINCONTROLS]"), 14, "[OTHER]");
  folder.Write("partial.ini", partial);
  EXPECT_FALSE(stored.LoadFromSkinFile(folder.path() / "partial.ini"));
  EXPECT_EQ(stored.CompressedStream, reread.CompressedStream);

  // A picture that cannot be read fails and leaves the store empty.
  std::filesystem::remove(folder.path() / "b.bmp");
  // A missing picture throws and leaves the store empty rather than holding the earlier stream.
  EXPECT_ANY_THROW(stored.LoadFromSkinFile(folder.path() / "skin.ini"));
  EXPECT_TRUE(stored.IsEmpty());

  // A compressed file of a later version leaves the store empty.
  std::string v4("\x04\0\0\0\x02\0\0\0\x78\x9c", 10);
  folder.Write("v4.skn", v4);
  reread.LoadFromCompressedFile(folder.path() / "v4.skn");
  EXPECT_TRUE(reread.IsEmpty());
  // A byte count beyond the file is an error, not a short read.
  std::string shortFile("\x03\0\0\0\x20\0\0\0\x78\x9c", 10);
  folder.Write("short.skn", shortFile);
  // A declared byte count longer than the file throws ESkinReadError instead of returning fewer
  // bytes.
  EXPECT_THROW(reread.LoadFromCompressedFile(folder.path() / "short.skn"), ESkinReadError);
}

// When the inner scope ends, the store and the strings are destroyed. The data clears both
// references but keeps the skin it loaded from them.
TEST(CompressedStoredSkin, RemovalDropsTheReferenceButKeepsTheSkin) {
  TbsSkinData data;
  {
    TbsCompressedStoredSkin stored;
    stored.StorePackage(BuildPackage({}));
    TbsResourceStrData strings;
    data.SetCompressedStoredSkin(&stored);
    data.SetResourceStrData(&strings);
    EXPECT_EQ(data.CompressedStoredSkin(), &stored);
  }
  EXPECT_EQ(data.CompressedStoredSkin(), nullptr);
  EXPECT_EQ(data.ResourceStrData(), nullptr);
  EXPECT_FALSE(data.SkinEmpty);
  EXPECT_EQ(data.SkinControls.size(), 4u);
}

// Trailing bytes after the deflate stream are ignored. Decompression appends to the output, so the
// leading 9 stays and the size grows by one. Dropping the final four bytes makes it throw.
TEST(SkinZlib, BlocksTrailingBytesAndTruncation) {
  std::vector<std::uint8_t> source(20000);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint8_t((i * 7919) >> 5);
  std::vector<std::uint8_t> compressed;
  ZlibCompress(source, compressed);
  EXPECT_EQ(compressed[0], 0x78);
  EXPECT_EQ(compressed[1], 0xDA);  // level 9
  auto withTail = compressed;
  withTail.insert(withTail.end(), {1, 2, 3, 4});
  std::vector<std::uint8_t> out{9};
  ZlibDecompress(withTail, out);
  ASSERT_EQ(out.size(), source.size() + 1);
  EXPECT_TRUE(std::equal(source.begin(), source.end(), out.begin() + 1));
  std::vector<std::uint8_t> cut(compressed.begin(), compressed.end() - 4);
  out.clear();
  EXPECT_THROW(ZlibDecompress(cut, out), EDecompressionError);
}

// Packages of every size come back whole, however often their memory grows on the way.
TEST(SkinZlib, InflatedBytesOfEverySizeComeBackWhole) {
  // Sizes run from empty to 3 MiB, including 65537, one byte past 64 KiB. This makes InflatedBytes
  // grow several times.
  for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(4096), std::size_t(65537),
                                 std::size_t(3) << 20}) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> source(size);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
      // A linear congruential step gives noise for odd 3000-byte runs. Even runs hold a constant
      // byte, so the input mixes runs and noise.
      state = state * 1103515245 + 12345;
      // Runs and noise, as pictures have.
      source[i] = (i / 3000) % 2 ? std::uint8_t(state >> 24) : std::uint8_t(i / 3000);
    }
    std::vector<std::uint8_t> compressed;
    ZlibCompress(source, compressed);
    InflatedBytes inflated;
    ZlibDecompress(compressed, inflated);
    ASSERT_EQ(inflated.size(), size);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), inflated.bytes().begin()));
  }
}

// There are 115 default strings and CharSet 1. Lookup compares the name before the first '='
// without regard to case and returns the rest, so "A=x=y" gives "x=y". The first matching entry
// wins over the later "a=second".
TEST(ResourceStrData, DefaultsAndCaseInsensitiveLookup) {
  TbsResourceStrData strings;
  EXPECT_EQ(strings.ResStrings.size(), 115u);
  EXPECT_EQ(strings.CharSet, 1);
  EXPECT_EQ(strings.ResStrings.front(), "MI_MINCAPTION=Mi&nimize");
  EXPECT_EQ(strings.ResStrings.back(), "FIND_REPLACE_CLOSE=Close");
  EXPECT_EQ(strings.LookupString("mi_mincaption"), "Mi&nimize");
  EXPECT_EQ(strings.LookupString("MENUBUTTON_HINT"), "System menu");
  EXPECT_EQ(strings.LookupString("PRNDLG_WARNING"), "There are no printers in your system!");
  EXPECT_EQ(strings.LookupString("NO_SUCH_NAME"), "");
  strings.ResStrings = {"A=x=y", "a=second"};
  EXPECT_EQ(strings.LookupString("a"), "x=y");
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

TEST(ResourceStrData, IsAComponentThatLayoutsCreateAndSkinDataRefersTo) {
  // Registration comes before ReadInto so the layout's class names can be created. The
  // ResourceStrData reference resolves even though its target is declared later. GB2312_CHARSET is
  // read as 134.
  RegisterSkinDataClasses();
  classlib::TComponent root(nullptr);
  classlib::LayoutReader::ReadInto(root, R"(object Root: TComponent
  object bsSkinData1: TbsSkinData
    ResourceStrData = bsResourceStrData1
  end
  object bsResourceStrData1: TbsResourceStrData
    ResStrings = ("CLOSEBUTTON_HINT=Schliessen" "MENUBUTTON_HINT=Menu")
    CharSet = GB2312_CHARSET
  end
end
)");
  auto* data = dynamic_cast<TbsSkinData*>(root.FindComponent("bsSkinData1"));
  auto* strings = dynamic_cast<TbsResourceStrData*>(root.FindComponent("bsResourceStrData1"));
  ASSERT_NE(data, nullptr);
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(data->ResourceStrData(), strings);
  EXPECT_EQ(strings->CharSet, 134);
  EXPECT_EQ(strings->LookupString("closebutton_hint"), "Schliessen");
  // Freeing the strings component drops the reference.
  classlib::TComponent::Free(strings);
  EXPECT_EQ(data->ResourceStrData(), nullptr);
}

}  // namespace
}  // namespace skin
