// The skin the program ships: the package the build draws and packs holds every value the
// program's windows rely on, at the places they look for it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "skin/data/skin_control_records.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_scaling.h"
#include "skin/data/skin_values.h"

namespace skin {
namespace {

std::vector<std::uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads the shipped skin once for the whole suite into static members, so every test reads one
// shared TbsSkinData and must leave it unchanged. The compressed stream is kept alongside the
// loaded data because the scaled tests load it again at other factors.
class ShippedSkin : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. The stream must be read into stored_ before
  // LoadStoredSkin is called, and stored_ stays alive afterwards because WornAt in the scaled
  // fixture loads from it again.
  static void SetUpTestSuite() {
    stored_ = new TbsCompressedStoredSkin;
    stored_->CompressedStream = ReadFile(ALBUMORA_DEFAULT_SKIN_STREAM);
    data_ = new TbsSkinData;
    data_->LoadStoredSkin(*stored_);
  }
  // Runs once after the suite's last test and frees both objects allocated in SetUpTestSuite.
  static void TearDownTestSuite() {
    delete data_;
    delete stored_;
  }
  // Resolves a section name to the field list of one record. The three fixed sections are checked
  // first, then skin objects, then skin controls, so a name found in both lists resolves to the
  // object. For an unknown name it records a non-fatal failure and returns an empty list; the
  // caller's key lookup then fails too.
  static const SkinFieldList FieldsOf(std::string_view section) {
    if (section == "FORMINFO") return data_->FormInfoFields();
    if (section == "POPUPWINDOW") return data_->PopupWindowData.Fields();
    if (section == "HINTWINDOW") return data_->HintWindowData.Fields();
    // FindSkinObject and FindSkinControl report a missing record with a negative index, so only a
    // non-negative result is used to index the vector.
    if (int i = data_->FindSkinObject(section); i >= 0) return data_->SkinObjects[std::size_t(i)]->Fields();
    if (int i = data_->FindSkinControl(section); i >= 0) return data_->SkinControls[std::size_t(i)]->Fields();
    ADD_FAILURE() << "no record " << section;
    return {};
  }
  static inline TbsCompressedStoredSkin* stored_ = nullptr;
  static inline TbsSkinData* data_ = nullptr;
};

// Checks the decoded package and the sizes and bit depths of its pictures. The frame picture and
// the mask must both be 162x140 so that the mask can shape the frame.
TEST_F(ShippedSkin, PackageLayoutAndPictures) {
  ASSERT_FALSE(data_->SkinEmpty);
  std::vector<std::uint8_t> package;
  // The package's leading 32-bit value is read straight from the decompressed bytes rather than
  // through TbsSkinData.
  stored_->DecompressTo(package);
  EXPECT_EQ(TbsSkinPackageReader(package).ReadInt32(), 3);
  EXPECT_EQ(data_->Picture.size(), (gdi::Size{162, 140}));
  EXPECT_EQ(data_->Picture.bitsPerPixel(), 8);
  // The shipped skin has no inactive picture. The scaled tests rely on this empty slot staying
  // empty at every factor.
  EXPECT_TRUE(data_->InactivePicture.empty());
  EXPECT_EQ(data_->Mask.size(), (gdi::Size{162, 140}));
  EXPECT_EQ(data_->Mask.bitsPerPixel(), 1);
  // Expected size and bit depth of each ActivePictures entry, listed in index order. Only the last
  // one is 24-bit.
  const struct {
    gdi::Size size;
    int bits;
  } expected[] = {{{84, 154}, 8}, {{88, 80}, 8}, {{70, 116}, 8}, {{42, 22}, 8}, {{516, 289}, 24}};
  // This is an ASSERT rather than an EXPECT, so the loop's fixed bound of 5 can never index past
  // the end of ActivePictures.
  ASSERT_EQ(data_->ActivePictures.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(data_->ActivePictures[i].size(), expected[i].size) << i;
    EXPECT_EQ(data_->ActivePictures[i].bitsPerPixel(), expected[i].bits) << i;
  }
  // The compressed skin file holds the same stream.
  TbsCompressedStoredSkin file;
  // The packed file and the stream the build produced must hold byte-identical compressed data.
  file.LoadFromCompressedFile(ALBUMORA_DEFAULT_SKIN_FILE);
  EXPECT_EQ(file.CompressedStream, stored_->CompressedStream);
  // The window shape: black inside the mask's area, white at the picture's corner.
  EXPECT_EQ(data_->Mask.pixelAt(80, 70), gdi::makePixel(0, 0, 0));
  EXPECT_EQ(data_->Mask.pixelAt(0, 0), gdi::makePixel(255, 255, 255));
}

// Pins the order and concrete class of every skin object, and the positions of the controls whose
// indices the windows depend on.
TEST_F(ShippedSkin, RecordListsInOrder) {
  const std::vector<std::string> objects = {"menuitem", "caption", "closebutton", "minimizebutton", "maximizebutton",
                                            "rollupbutton", "mainmenubaritem", "sysmenubutton", "menubarsysmenubutton",
                                            "menubarclosebutton", "menubarmaxbutton", "menubarminbutton"};
  const std::vector<std::string> objectClasses = {
      "TbsDataSkinMenuItem", "TbsDataSkinCaption", "TbsDataSkinStdButton", "TbsDataSkinStdButton",
      "TbsDataSkinStdButton", "TbsDataSkinStdButton", "TbsDataSkinMainMenuBarItem", "TbsDataSkinStdButton",
      "TbsDataSkinMainMenuBarButton", "TbsDataSkinMainMenuBarButton", "TbsDataSkinMainMenuBarButton",
      "TbsDataSkinMainMenuBarButton"};
  // The size is asserted before the loop indexes both expected lists by position.
  ASSERT_EQ(data_->SkinObjects.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(data_->SkinObjects[i]->RecordName, objects[i]);
    EXPECT_EQ(data_->SkinObjects[i]->ClassName(), objectClasses[i]);
  }
  // The 59 controls are counted first so that the fixed indices that follow refer to a complete
  // list.
  ASSERT_EQ(data_->SkinControls.size(), 59u);
  EXPECT_EQ(data_->FindSkinControl("groupbox"), 21);
  EXPECT_EQ(data_->FindSkinControl("resizebutton"), 35);
  EXPECT_EQ(data_->FindSkinControl("bothhscrollbar"), 36);
  EXPECT_EQ(data_->FindSkinControl("listview"), 44);
  // Collects the distinct class names of the controls. Comparing their count with
  // SkinControlTypeWords checks that no known class is left without a look.
  std::set<std::string_view> classes;
  for (const auto& record : data_->SkinControls) classes.insert(record->ClassName());
  // The shipped skin has a look of every class the format knows.
  EXPECT_EQ(classes.size(), SkinControlTypeWords().size());
  const struct {
    const char* name;
    const char* className;
  } used[] = {{"groupbox", "TbsDataSkinPanelControl"},   {"label", "TbsDataSkinLabelControl"},
              {"edit", "TbsDataSkinEditControl"},       {"button", "TbsDataSkinButtonControl"},
              {"listview", "TbsDataSkinListView"},      {"resizebutton", "TbsDataSkinButtonControl"},
              {"statusbar", "TbsDataSkinPanelControl"}, {"statuspanel", "TbsDataSkinLabelControl"},
              {"hscrollbar", "TbsDataSkinScrollBarControl"}, {"vscrollbar", "TbsDataSkinScrollBarControl"}};
  // Each control the windows use must exist; the ASSERT stops the test before a negative index
  // would be converted to size_t.
  for (const auto& u : used) {
    int i = data_->FindSkinControl(u.name);
    ASSERT_GE(i, 0) << u.name;
    EXPECT_EQ(data_->SkinControls[std::size_t(i)]->ClassName(), u.className);
  }
}

// Every value the program's windows depend on, as the description would write it.
TEST_F(ShippedSkin, ListedValues) {
  // Each entry is a section, a key and the value written as text, the way the skin description
  // would hold it. Empty texts such as fontstyle "" and rects of 0,0,0,0 are listed too.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"FORMINFO", "lefttoppoint", "34,26"}, {"FORMINFO", "righttoppoint", "80,28"},
      {"FORMINFO", "leftbottompoint", "8,131"}, {"FORMINFO", "rightbottompoint", "151,131"},
      {"FORMINFO", "clientrect", "5,24,157,135"}, {"FORMINFO", "bgpictureindex", "-1"},
      {"FORMINFO", "mdibgpictureindex", "-1"}, {"FORMINFO", "leftstretch", "0"}, {"FORMINFO", "rightstretch", "0"},
      {"FORMINFO", "topstretch", "0"}, {"FORMINFO", "bottomstretch", "0"}, {"FORMINFO", "maskrectarea", "4,3,159,137"},
      {"FORMINFO", "hittestlefttoppoint", "9,9"}, {"FORMINFO", "hittestrighttoppoint", "153,8"},
      {"FORMINFO", "hittestleftbottompoint", "6,133"}, {"FORMINFO", "hittestrightbottompoint", "154,132"},
      {"FORMINFO", "buttonsrect", "92,5,154,21"}, {"FORMINFO", "captionrect", "0,0,0,0"},
      {"FORMINFO", "buttonsoffset", "1"}, {"FORMINFO", "buttonsinleft", "0"}, {"FORMINFO", "mainmenupopupup", "0"},
      {"FORMINFO", "borderwidth", "3"}, {"FORMINFO", "autorenderinginactiveimage", "0"},
      {"FORMINFO", "inactiveeffect", "iebrightness"},
      {"POPUPWINDOW", "windowpictureindex", "1"}, {"POPUPWINDOW", "maskpictureindex", "-1"},
      {"POPUPWINDOW", "lefttoppoint", "38,7"}, {"POPUPWINDOW", "righttoppoint", "81,7"},
      {"POPUPWINDOW", "leftbottompoint", "39,73"}, {"POPUPWINDOW", "rightbottompoint", "82,74"},
      {"POPUPWINDOW", "itemsrect", "2,2,86,78"}, {"POPUPWINDOW", "scrollmarkercolor", "8404992"},
      {"POPUPWINDOW", "scrollmarkeractivecolor", "12615680"}, {"POPUPWINDOW", "leftstretch", "0"},
      {"HINTWINDOW", "windowpictureindex", "3"}, {"HINTWINDOW", "maskpictureindex", "-1"},
      {"HINTWINDOW", "lefttoppoint", "2,3"}, {"HINTWINDOW", "righttoppoint", "38,3"},
      {"HINTWINDOW", "leftbottompoint", "3,17"}, {"HINTWINDOW", "rightbottompoint", "37,18"},
      {"HINTWINDOW", "clientrect", "3,3,38,19"}, {"HINTWINDOW", "fontname", "Arial"},
      {"HINTWINDOW", "fontheight", "14"}, {"HINTWINDOW", "fontstyle", ""}, {"HINTWINDOW", "fontcolor", "0"},
      {"caption", "skinrect", "24,3,89,21"}, {"caption", "activeskinrect", "4,3,69,21"},
      {"caption", "activepictureindex", "0"}, {"caption", "morphing", "1"}, {"caption", "textrect", "5,3,61,15"},
      {"caption", "fontstyle", "fsbold"}, {"caption", "fontcolor", "12632256"},
      {"caption", "activefontcolor", "16777215"}, {"caption", "alignment", "tacenter"}, {"caption", "shadow", "1"},
      {"closebutton", "command", "cmclose"}, {"minimizebutton", "command", "cmminimize"},
      {"maximizebutton", "command", "cmmaximize"}, {"rollupbutton", "command", "cmrollup"},
      {"sysmenubutton", "command", "cmsysmenu"}, {"sysmenubutton", "disableskinrsect", "42,122,56,136"},
      {"sysmenubutton", "skinrect", "6,5,20,19"}, {"sysmenubutton", "skinrectinapicture", "0"},
      {"button", "fontname", "Arial"}, {"button", "fontheight", "14"}, {"button", "fontstyle", ""},
      {"button", "fontcolor", "0"}, {"button", "activefontcolor", "0"}, {"button", "downfontcolor", "0"},
      {"button", "disabledfontcolor", "16777215"}, {"button", "activeskinrect", "37,1,72,26"},
      {"button", "downskinrect", "73,1,108,26"}, {"button", "disabledskinrect", "0,0,0,0"},
      {"button", "morphing", "1"}, {"button", "morphkind", "mkrightgradient"}, {"button", "pictureindex", "4"},
      {"button", "skinrect", "1,1,36,26"}, {"button", "lefttoppoint", "10,12"}, {"button", "righttoppoint", "24,13"},
      {"button", "clientrect", "5,5,30,20"},
      {"resizebutton", "skinrect", "3,240,27,261"}, {"resizebutton", "lefttoppoint", "5,5"},
      {"resizebutton", "righttoppoint", "18,5"}, {"resizebutton", "leftbottompoint", "6,14"},
      {"resizebutton", "rightbottompoint", "18,15"}, {"resizebutton", "clientrect", "4,4,20,17"},
      {"resizebutton", "activeskinrect", "51,240,75,261"}, {"resizebutton", "downskinrect", "27,240,51,261"},
      {"resizebutton", "morphing", "0"},
      {"label", "pictureindex", "4"}, {"label", "skinrect", "115,5,136,24"}, {"label", "lefttoppoint", "2,8"},
      {"label", "righttoppoint", "16,6"}, {"label", "clientrect", "3,3,18,16"},
      {"statuspanel", "skinrect", "366,155,414,175"}, {"statuspanel", "lefttoppoint", "5,9"},
      {"statuspanel", "righttoppoint", "44,9"}, {"statuspanel", "clientrect", "2,2,46,18"},
      {"groupbox", "bgpictureindex", "-1"}, {"groupbox", "captionrect", "3,2,56,18"},
      {"groupbox", "alignment", "tacenter"}, {"groupbox", "fontname", "Arial"}, {"groupbox", "fontheight", "14"},
      {"groupbox", "fontcolor", "0"}, {"groupbox", "checkimagerect", "14,76,29,91"},
      {"groupbox", "uncheckimagerect", "0,76,15,91"}, {"groupbox", "skinrect", "352,75,411,127"},
      {"groupbox", "lefttoppoint", "8,20"}, {"groupbox", "righttoppoint", "50,21"},
      {"groupbox", "leftbottompoint", "5,45"}, {"groupbox", "rightbottompoint", "52,46"},
      {"groupbox", "clientrect", "1,20,58,51"},
      {"statusbar", "skinrect", "318,153,365,177"}, {"statusbar", "lefttoppoint", "12,12"},
      {"statusbar", "righttoppoint", "35,13"}, {"statusbar", "clientrect", "5,2,40,22"},
      {"statusbar", "captionrect", "0,0,0,0"}, {"statusbar", "fontheight", "12"},
      {"edit", "activeskinrect", "0,0,0,0"}, {"edit", "fontname", "Arial"}, {"edit", "fontheight", "14"},
      {"edit", "fontcolor", "0"}, {"edit", "disabledfontcolor", "8421504"}, {"edit", "activefontcolor", "0"},
      {"edit", "buttonrect", "0,0,0,0"}, {"edit", "activebuttonrect", "0,0,0,0"},
      {"edit", "downbuttonrect", "0,0,0,0"}, {"edit", "unenabledbuttonrect", "0,0,0,0"},
      {"edit", "skinrect", "225,98,282,119"}, {"edit", "lefttoppoint", "8,10"}, {"edit", "righttoppoint", "48,9"},
      {"edit", "clientrect", "3,3,54,18"}, {"buttonedit", "buttonrect", "37,2,55,19"},
      {"listview", "pictureindex", "-1"}, {"listview", "skinrect", "0,0,0,0"}, {"listview", "fontname", "Arial"},
      {"listview", "fontheight", "14"}, {"listview", "fontcolor", "0"}, {"listview", "bgcolor", "16777215"},
      {"hscrollbar", "trackarea", "17,0,51,17"}, {"hscrollbar", "upbuttonrect", "51,0,68,17"},
      {"hscrollbar", "activeupbuttonrect", "0,0,0,0"}, {"hscrollbar", "downupbuttonrect", "200,148,217,165"},
      {"hscrollbar", "downbuttonrect", "0,0,17,17"}, {"hscrollbar", "activedownbuttonrect", "0,0,0,0"},
      {"hscrollbar", "downdownbuttonrect", "180,148,197,165"}, {"hscrollbar", "thumbrect", "129,151,147,168"},
      {"hscrollbar", "activethumbrect", "0,0,0,0"}, {"hscrollbar", "downthumbrect", "129,130,147,147"},
      {"hscrollbar", "thumboffset1", "5"}, {"hscrollbar", "thumboffset2", "5"},
      {"hscrollbar", "glyphrect", "153,166,161,173"}, {"hscrollbar", "activeglyphrect", "0,0,0,0"},
      {"hscrollbar", "downglyphrect", "0,0,0,0"}, {"hscrollbar", "skinrect", "152,130,220,147"},
      {"hscrollbar", "lefttoppoint", "22,8"}, {"hscrollbar", "righttoppoint", "46,8"},
      {"hscrollbar", "clientrect", "17,1,51,16"},
      {"vscrollbar", "skinrect", "224,25,241,93"}, {"vscrollbar", "lefttoppoint", "7,18"},
      {"vscrollbar", "leftbottompoint", "8,48"}, {"vscrollbar", "clientrect", "1,18,16,50"},
      {"vscrollbar", "trackarea", "0,17,16,51"}, {"vscrollbar", "upbuttonrect", "0,51,17,68"},
      {"vscrollbar", "downbuttonrect", "0,0,17,17"}, {"vscrollbar", "thumbrect", "242,4,259,22"},
      {"vscrollbar", "downthumbrect", "221,4,238,22"},
      {"bothhscrollbar", "skinrect", "152,130,237,147"}, {"bothhscrollbar", "lefttoppoint", "20,8"},
      {"bothhscrollbar", "righttoppoint", "48,7"}, {"bothhscrollbar", "clientrect", "18,1,50,16"},
      {"bothhscrollbar", "trackarea", "17,0,51,17"}, {"bothhscrollbar", "thumbrect", "129,151,147,168"},
  };
  // For each case, the loaded field is compared with what ReadSkinValue parses out of a one-line
  // description holding that case's text. The values therefore match when the text reads back to
  // the same value, not when the two strings are equal.
  for (const auto& c : cases) {
    SkinFieldList fields = FieldsOf(c.section);
    auto it = std::find_if(fields.begin(), fields.end(), [&](const SkinField& f) { return f.key == c.key; });
    // Stops the test at the first key the record lacks, reporting both the section and the key.
    ASSERT_NE(it, fields.end()) << c.section << " " << c.key;
    // A minimal description with section "s" and key "k", using \r\n line ends, holds just the
    // case's value. The loaded value is passed to ReadSkinValue as its fourth argument.
    TbsSkinDescription written(std::string("[s]\r\nk=") + c.value + "\r\n");
    EXPECT_EQ(it->value, ReadSkinValue(written, "s", "k", it->value)) << c.section << " " << c.key << " = " << c.value;
  }
}

// Checks that each of the four caption buttons draws from active picture 0 and that its normal,
// active and down images are all 14x14 and lie entirely inside that picture.
TEST_F(ShippedSkin, CaptionButtonsHaveFourteenPixelImagesInPictureZero) {
  for (const char* name : {"closebutton", "minimizebutton", "maximizebutton", "rollupbutton"}) {
    // The dynamic_cast on a reference throws std::bad_cast if the record is not a
    // TbsDataSkinStdButton, which ends the test with an error.
    const auto& button = dynamic_cast<const TbsDataSkinStdButton&>(*data_->SkinObjects[std::size_t(data_->FindSkinObject(name))]);
    EXPECT_EQ(button.activepictureindex, 0) << name;
    EXPECT_TRUE(button.skinrectinapicture) << name;
    // A rectangle equals its intersection with the picture bounds only when it lies wholly inside
    // them; for example, 14x14 at x=150 in a 162-wide picture would be clipped and fail.
    for (const gdi::Rect& r : {button.skinrect, button.activeskinrect, button.downrect}) {
      EXPECT_EQ(r.size(), (gdi::Size{14, 14})) << name;
      EXPECT_EQ(r.intersection(data_->ActivePictures[0].bounds()), r) << name;
    }
    // Of the four buttons, only the close button has an empty restorerect.
    EXPECT_EQ(button.restorerect.isEmpty(), std::string(name) == "closebutton") << name;
  }
}

// The shipped skin worn at other factors, loaded from the same stream.
class ShippedSkinScaled : public ShippedSkin {
 protected:
  // Builds a fresh TbsSkinData that the caller owns. The scale factor is set before
  // LoadStoredSkin, so the load is performed at that factor; the shared data_ is not touched.
  static std::unique_ptr<TbsSkinData> WornAt(double factor) {
    auto data = std::make_unique<TbsSkinData>();
    data->SetScaleFactor(factor);
    data->LoadStoredSkin(*stored_);
    return data;
  }
  // Lists the pictures in a fixed order: frame picture, inactive picture, mask, then each active
  // picture. The position in this list is the picture number used as the key for native art.
  static std::vector<const gdi::Bitmap*> Pictures(const TbsSkinData& d) {
    std::vector<const gdi::Bitmap*> out{&d.Picture.Bitmap(), &d.InactivePicture.Bitmap(), &d.Mask.Bitmap()};
    for (const SkinPicture& b : d.ActivePictures) out.push_back(&b.Bitmap());
    return out;
  }
};

// Nearest-neighbour enlargement: each output pixel copies the source pixel at (x / k, y / k). For
// example, with k=2, output pixel (5,3) copies source pixel (2,1), so every source pixel becomes a
// 2x2 block.
gdi::Bitmap Replicated(const gdi::Bitmap& b, int k) {
  gdi::Bitmap out(b.width() * k, b.height() * k);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) out.setPixelAt(x, y, b.pixelAt(x / k, y / k));
  }
  return out;
}

// At whole factors every picture is its native art for that factor where the skin has it (the
// shipped skins have 2x art of every picture), else its 1x picture with each pixel replicated
// through every piece the records cut it into (the mask as black and white).
TEST_F(ShippedSkinScaled, WholeFactorsUseNativeArtOrReplicateEveryPictureExactly) {
  // Walks the raw package by hand to reach the native art. The reads must follow the package's
  // order: the leading value, three flagged bitmaps, then a counted list of bitmaps.
  const InflatedBytes package = stored_->Decompress();
  TbsSkinPackageReader reader(package.bytes());
  reader.ReadInt32();
  for (int i = 0; i < 3; ++i) reader.ReadFlaggedBmp();
  // The count is read first and that many bitmaps are skipped; a count of zero or less skips none.
  for (std::int32_t i = reader.ReadInt32(); i > 0; --i) reader.ReadBmp();
  std::map<std::pair<std::size_t, int>, gdi::Bitmap> art;
  // Keys each native image by (picture number, factor). A later entry with the same key replaces
  // an earlier one.
  for (NativeArtEntry& entry : reader.ReadNativeArt()) art[{std::size_t(entry.picture), entry.factor}] = entry.art;
  EXPECT_EQ(art.size(), 7u);  // frame picture, mask and the five further pictures at 2x

  // Takes a copy and keeps only the low 24 bits of each pixel, so any bits above the colour do not
  // affect the comparison.
  auto rgb = [](gdi::Bitmap b) {
    for (gdi::Pixel& p : b.pixels()) p &= 0xFFFFFF;
    return b;
  };
  const std::vector<const gdi::Bitmap*> at1 = Pictures(*data_);
  // At factor 3, any picture with no (i, 3) entry in the native-art map is expected to be its 1x
  // picture with each pixel replicated.
  for (int k : {2, 3}) {
    const auto data = WornAt(k);
    const std::vector<const gdi::Bitmap*> atK = Pictures(*data);
    ASSERT_EQ(atK.size(), at1.size());
    for (std::size_t i = 0; i < at1.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "picture " << i << " at " << k);
      // A picture that is empty at 1x, such as the inactive picture, must stay empty at every
      // factor.
      if (at1[i]->empty()) {
        EXPECT_TRUE(atK[i]->empty());
        continue;
      }
      const bool mask = at1[i] == &data_->Mask.Bitmap();
      auto native = art.find({i, k});
      gdi::Bitmap expected = native != art.end() ? native->second : Replicated(*at1[i], k);
      if (mask) {
        // The mask is compared as pure black and white: any pixel whose colour is not black
        // becomes white in the expected image.
        for (gdi::Pixel& p : expected.pixels()) p = (p & 0xFFFFFF) == 0 ? 0 : 0xFFFFFF;
      }
      EXPECT_TRUE(rgb(*atK[i]) == rgb(expected));
    }
  }
}

// At fractional factors every picture is round(W * F) x round(H * F), every place of every
// control lies in its picture, and the looks of one image have one size.
TEST_F(ShippedSkinScaled, FractionalFactorsKeepPlacesInTheirPicturesAndLooksTogether) {
  // Checks, at several non-whole factors, picture sizes, that control places lie inside their
  // picture, and that looks sharing one size keep it.
  for (double factor : {1.25, 1.5, 1.75, 2.5}) {
    SCOPED_TRACE(factor);
    const auto data = WornAt(factor);
    const std::vector<const gdi::Bitmap*> at1 = Pictures(*data_);
    const std::vector<const gdi::Bitmap*> atF = Pictures(*data);
    for (std::size_t i = 0; i < at1.size(); ++i) {
      // Each dimension must equal ScaleSkinCoordinate of the 1x dimension. For example, at 1.5 the
      // 162x140 frame picture must become 243x210.
      EXPECT_EQ(atF[i]->width(), ScaleSkinCoordinate(at1[i]->width(), factor)) << i;
      EXPECT_EQ(atF[i]->height(), ScaleSkinCoordinate(at1[i]->height(), factor)) << i;
    }
    int looks = 0;
    for (const auto& control : data->SkinControls) {
      // ActivePicture can return null, for instance for pictureindex -1, and then the containment
      // check is skipped.
      const gdi::Bitmap* picture = data->ActivePicture(control->pictureindex);
      const SkinFieldList fields = control->Fields();
      for (const SkinField& f : fields) {
        const auto* r = std::get_if<gdi::Rect>(&f.value);
        // Only rectangle fields take part; empty rectangles such as 0,0,0,0 are skipped.
        if (r == nullptr || r->isEmpty()) continue;
        SCOPED_TRACE(control->RecordName + " " + std::string(f.key));
        // Only Absolute and StateImage places are required to lie inside the control's picture;
        // other places are not checked against the picture's bounds.
        if (picture != nullptr && (f.place == SkinPlace::Absolute || f.place == SkinPlace::StateImage)) {
          EXPECT_EQ(r->intersection(picture->bounds()), *r);
        }
        // sameSizeAs names another field of the same record. Each non-empty rectangle matching
        // that name must have the same size as this one.
        if (f.sameSizeAs.empty()) continue;
        for (const SkinField& primary : fields) {
          const auto* p = std::get_if<gdi::Rect>(&primary.value);
          if (primary.key != f.sameSizeAs || p == nullptr || p->isEmpty()) continue;
          EXPECT_EQ(r->size(), p->size());
          ++looks;
        }
      }
    }
    // More than 30 matched pairs must have been checked at each factor, so the same-size check
    // cannot pass by finding nothing to compare.
    EXPECT_GT(looks, 30);
  }
}

}  // namespace
}  // namespace skin
