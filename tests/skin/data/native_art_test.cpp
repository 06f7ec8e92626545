// Native higher-resolution art in a skin package: packed from "<key>@2x" names, skipped by a
// reader that knows nothing of it, and used where a skin is worn at its factor (or reduced
// from it for a smaller one).
#include <gtest/gtest.h>

#include <deque>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "platform/classlib/resources.h"
#include "platform/gdi/bmp_codec.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_values.h"

namespace skin {
namespace {

const char* const kDescription =
    "[VERSION]\r\nskinname=Art\r\n"
    "[PICTURES]\r\npicture=p.bmp\r\npicture@2x=p2.bmp\r\nmask=m.bmp\r\nactivepicturescount=1\r\n0=a.bmp\r\n"
    "0@2x=a2.bmp\r\n0@3x=a3.bmp\r\n"
    "[FORMINFO]\r\nclientrect=2,3,10,9\r\n"
    "[SKINOBJECTS]\r\ncount=0\r\n[SKINCONTROLS]\r\ncount=1\r\n0=button:button\r\n"
    "[button]\r\npictureindex=0\r\nskinrect=0,0,5,4\r\nactiveskinrect=5,0,10,4\r\n";

const gdi::Pixel kAt1 = 0x336699, kAt2 = 0x10A040, kAt3 = 0xC02020;

// Art at factor k: a checker of two colours of its own per device pixel, so that anything made
// from it (copied or reduced) shows which art it came from.
gdi::Bitmap Art(int w, int h, int k, gdi::Pixel colour) {
  gdi::Bitmap b(w * k, h * k, colour);
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if ((x + y) % 2 == 1) b.setPixelAt(x, y, colour ^ 0x000808);
    }
  }
  return b;
}

class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / ("nativeart_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class NativeArt : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi::writeBmpFile(Art(12, 10, 1, kAt1), folder.path() / "p.bmp");
    gdi::writeBmpFile(Art(12, 10, 2, kAt2), folder.path() / "p2.bmp");
    gdi::writeBmpFile(gdi::Bitmap(12, 10, 0), folder.path() / "m.bmp");
    gdi::writeBmpFile(Art(10, 4, 1, kAt1), folder.path() / "a.bmp");
    gdi::writeBmpFile(Art(10, 4, 2, kAt2), folder.path() / "a2.bmp");
    gdi::writeBmpFile(Art(10, 4, 3, kAt3), folder.path() / "a3.bmp");
    std::ofstream(folder.path() / "skin.ini", std::ios::binary) << kDescription;
    ASSERT_TRUE(stored.LoadFromSkinFile(folder.path() / "skin.ini"));
  }
  std::set<gdi::Pixel> Colours(const gdi::Bitmap& b) {
    std::set<gdi::Pixel> out;
    for (gdi::Pixel p : b.pixels()) out.insert(p & 0xFFFFFF);
    return out;
  }
  TempFolder folder;
  TbsCompressedStoredSkin stored;
};

// A reader of the format without native art reads the pictures, then takes the rest as the
// description: it gets the description as written and the 1x pictures, nothing of the art.
TEST_F(NativeArt, AReaderWithoutNativeArtGetsTheSkinAsBefore) {
  const InflatedBytes package = stored.Decompress();
  TbsSkinPackageReader reader(package.bytes());
  ASSERT_EQ(reader.ReadInt32(), 3);
  EXPECT_EQ(reader.ReadFlaggedBmp(), Art(12, 10, 1, kAt1));
  EXPECT_TRUE(reader.ReadFlaggedBmp().empty());
  EXPECT_EQ(reader.ReadFlaggedBmp().size(), (gdi::Size{12, 10}));
  ASSERT_EQ(reader.ReadInt32(), 1);
  EXPECT_EQ(reader.ReadBmp(), Art(10, 4, 1, kAt1));
  EXPECT_EQ(TbsSkinDescription(reader.Rest()).ToText(), TbsSkinDescription(kDescription).ToText());
  // The art is there, after the description, for a reader that looks.
  const std::vector<NativeArtEntry> art = reader.ReadNativeArt();
  ASSERT_EQ(art.size(), 3u);
  EXPECT_EQ(art[0].picture, kNativeArtFrame);
  EXPECT_EQ(art[0].factor, 2);
  EXPECT_EQ(art[2].picture, kNativeArtFurther);
  EXPECT_EQ(art[2].factor, 3);
  EXPECT_EQ(art[2].art, Art(10, 4, 3, kAt3));

  TbsSkinData data;
  data.LoadStoredSkin(stored);
  EXPECT_EQ(data.Picture, Art(12, 10, 1, kAt1));
  EXPECT_EQ(data.skinname, "Art");
}

// Worn at 2 the pictures with 2x art are that art; at 1.5 they are reduced from it (its two
// colours averaged, nothing of the 1x colours); at 3 the further picture is its 3x art and
// the frame picture, with no art that large, the 1x picture replicated; the looks of the
// button keep their places.
TEST_F(NativeArt, ArtIsUsedAtItsFactorAndReducedForSmallerOnes) {
  TbsSkinData data;
  data.SetScaleFactor(2);
  data.LoadStoredSkin(stored);
  EXPECT_EQ(data.Picture, Art(12, 10, 2, kAt2));
  EXPECT_EQ(data.ActivePictures[0], Art(10, 4, 2, kAt2));

  data.SetScaleFactor(1.5);
  EXPECT_EQ(data.Picture.size(), (gdi::Size{18, 15}));
  // Every colour lies between the 2x art's two (red 0x10, green 0xA0 .. 0xA8, blue 0x40 ..
  // 0x48); the 1x art's red is 0x33.
  for (const gdi::Bitmap* b : {&data.Picture.Bitmap(), &data.ActivePictures[0].Bitmap()}) {
    for (gdi::Pixel p : Colours(*b)) {
      EXPECT_EQ(gdi::pixelRed(p), 0x10) << std::hex << p;
      EXPECT_TRUE(gdi::pixelGreen(p) >= 0xA0 && gdi::pixelGreen(p) <= 0xA8) << std::hex << p;
      EXPECT_TRUE(gdi::pixelBlue(p) >= 0x40 && gdi::pixelBlue(p) <= 0x48) << std::hex << p;
    }
  }

  data.SetScaleFactor(3);
  EXPECT_EQ(data.ActivePictures[0], Art(10, 4, 3, kAt3));
  EXPECT_EQ(Colours(data.Picture), Colours(Art(12, 10, 1, kAt1)));
  const auto& button = dynamic_cast<const TbsDataSkinButtonControl&>(*data.SkinControls[0]);
  EXPECT_EQ(button.activeskinrect, (gdi::Rect{15, 0, 30, 12}));
}

// Art that is not exactly its factor times the 1x size is not used: the 1x picture is scaled.
TEST_F(NativeArt, ArtOfTheWrongSizeIsLeftAside) {
  gdi::writeBmpFile(Art(11, 10, 2, kAt2), folder.path() / "p2.bmp");
  ASSERT_TRUE(stored.LoadFromSkinFile(folder.path() / "skin.ini"));
  TbsSkinData data;
  data.SetScaleFactor(2);
  data.LoadStoredSkin(stored);
  EXPECT_EQ(Colours(data.Picture), Colours(Art(12, 10, 1, kAt1)));
  EXPECT_EQ(data.ActivePictures[0], Art(10, 4, 2, kAt2));
}

// Fed a package as it grows, the walk says the description has ended exactly once its NUL
// byte is there (the art after it not needed), and ends at once on a header it cannot walk.
TEST_F(NativeArt, TheDescriptionsEndIsFoundAsThePackageGrows) {
  const InflatedBytes inflated = stored.Decompress();
  const std::span<const std::uint8_t> package = inflated.bytes();
  TbsSkinPackageReader reader(package);
  reader.ReadInt32();
  for (int i = 0; i < 3; ++i) reader.SkipFlaggedBmp();
  for (std::int32_t i = reader.ReadInt32(); i > 0; --i) reader.SkipBmp();
  const std::size_t nul = reader.Position() + reader.Rest().find('\0');
  ASSERT_LT(nul, package.size());
  PackageDescriptionEnd grown;
  std::size_t endedAt = 0;
  for (std::size_t n = 0; n <= package.size() && endedAt == 0; ++n) {
    if (grown(package.first(n))) endedAt = n;
  }
  EXPECT_EQ(endedAt, nul + 1);

  const auto bytes = [](std::initializer_list<std::int32_t> words, std::string_view tail = {}) {
    TbsSkinPackageWriter w;
    for (std::int32_t word : words) w.WriteInt32(word);
    w.WriteText(tail);
    return w.TakeBytes();
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> package;
    bool ended;
  } cases[] = {
      {"a version above 3", bytes({4}), true},
      {"a picture shorter than its header", [&] {
         TbsSkinPackageWriter w;
         w.WriteInt32(3);
         for (int i = 0; i < 3; ++i) w.WriteByte(1);
         w.WriteInt32(0x7FFFFFFF);
         w.WriteText("BM");
         w.WriteInt32(0);
         return w.TakeBytes();
       }(), true},
      {"a description without its NUL yet", [&] {
         TbsSkinPackageWriter w;
         w.WriteInt32(3);
         for (int i = 0; i < 3; ++i) w.WriteByte(1);
         w.WriteInt32(0);
         w.WriteText("[VERSION]\r\n");
         return w.TakeBytes();
       }(), false},
      {"a count cut short", bytes({3, 0x01010101}), false},
  };
  for (const auto& c : cases) {
    PackageDescriptionEnd walk;
    EXPECT_EQ(walk(c.package), c.ended) << c.what;
  }
}

// Worn at 1x a package is inflated only as far as its description: a stream broken anywhere
// in the art after it (the art's own bytes cut, or only the stream's closing checksum) still
// loads, and nothing of the art is read. Worn at 2 the art cannot be read and is left aside:
// the 1x pictures are scaled.
TEST_F(NativeArt, AStreamBrokenInTheArtLoadsAt1xWithoutReadingIt) {
  TbsCompressedStoredSkin copy;
  copy.CompressedStream = stored.CompressedStream;
  const std::size_t artBytes = copy.TakeNativeArt().size();
  ASSERT_GT(artBytes, 40u);
  for (const std::size_t cut : {std::size_t(4), artBytes / 2}) {
    SCOPED_TRACE(testing::Message() << "last " << cut << " bytes cut");
    TbsCompressedStoredSkin broken;
    broken.CompressedStream.assign(stored.CompressedStream.begin(), stored.CompressedStream.end() - std::ptrdiff_t(cut));
    TbsSkinData data;
    data.LoadStoredSkin(broken);
    EXPECT_FALSE(data.SkinEmpty);
    EXPECT_FALSE(data.NativeArtRead());
    EXPECT_EQ(data.Picture, Art(12, 10, 1, kAt1));
    EXPECT_EQ(data.skinname, "Art");
    EXPECT_EQ(data.SkinControls.size(), 1u);
    data.SetScaleFactor(2);
    EXPECT_FALSE(data.SkinEmpty);
    EXPECT_TRUE(data.NativeArtRead());
    EXPECT_EQ(Colours(data.Picture), Colours(Art(12, 10, 1, kAt1)));
  }
}

// Art kept apart from the package in a program resource that the store names: worn at 1x the
// resource is not read; worn at 2 its art is used, the same as when the package held it. A
// name no resource has is art that cannot be read: the 1x pictures are scaled.
TEST_F(NativeArt, ArtKeptInAResourceIsReadOnlyAboveOne) {
  // A registered resource must stay where it is for the rest of the program: the arts are kept
  // in storage of static duration that never moves its elements.
  static std::deque<std::vector<std::uint8_t>> arts;
  const std::string name = "NativeArtTest" + std::to_string(arts.size() + 1);
  std::vector<std::uint8_t>* art = &arts.emplace_back(stored.TakeNativeArt());
  ASSERT_FALSE(art->empty());
  EXPECT_TRUE([&] {
    TbsCompressedStoredSkin copy;
    copy.CompressedStream = stored.CompressedStream;
    return copy.TakeNativeArt().empty();
  }()) << "the art was taken out of the package";
  classlib::RegisterResource(name, art->data(), art->size());

  const struct {
    std::string resource;
    std::set<gdi::Pixel> at2;
  } cases[] = {
      {name, Colours(Art(12, 10, 2, kAt2))},
      {name + "Missing", Colours(Art(12, 10, 1, kAt1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    stored.NativeArtResource = c.resource;
    TbsSkinData data;
    data.LoadStoredSkin(stored);
    EXPECT_FALSE(data.NativeArtRead());
    EXPECT_EQ(data.Picture, Art(12, 10, 1, kAt1));
    data.SetScaleFactor(2);
    EXPECT_TRUE(data.NativeArtRead());
    EXPECT_EQ(data.Picture.size(), (gdi::Size{24, 20}));
    EXPECT_EQ(Colours(data.Picture), c.at2);
  }
  // Worn at 2 from the first load, the resource's art is the art the package held.
  stored.NativeArtResource = name;
  TbsSkinData data;
  data.SetScaleFactor(2);
  data.LoadStoredSkin(stored);
  EXPECT_EQ(data.Picture, Art(12, 10, 2, kAt2));
  EXPECT_EQ(data.ActivePictures[0], Art(10, 4, 2, kAt2));
}

// The art is read only when a factor above 1 needs it, and art that cannot be read is left
// aside: a package whose art is broken wears at 1x and at 2 as if it had none.
TEST(NativeArtStream, IsReadOnlyWhenAFactorNeedsItAndLeftAsideWhenBroken) {
  TbsSkinPackageWriter w;
  w.WriteInt32(3);
  w.WriteFlaggedBmp(gdi::Bitmap(8, 6, kAt1));
  w.WriteFlaggedBmp(gdi::Bitmap{});
  w.WriteFlaggedBmp(gdi::Bitmap{});
  w.WriteInt32(0);
  w.WriteText("[VERSION]\r\n[PICTURES]\r\n[FORMINFO]\r\nclientrect=1,1,7,5\r\n[SKINOBJECTS]\r\n[SKINCONTROLS]\r\n");
  w.WriteByte(0);
  w.WriteText(kNativeArtTag);
  w.WriteInt32(4);
  w.WriteText("junk");
  TbsCompressedStoredSkin stored;
  stored.StorePackage(w.Bytes());
  TbsSkinData data;
  data.LoadStoredSkin(stored);
  EXPECT_FALSE(data.SkinEmpty);
  EXPECT_EQ(data.Picture, gdi::Bitmap(8, 6, kAt1));
  data.SetScaleFactor(2);
  EXPECT_FALSE(data.SkinEmpty);
  EXPECT_EQ(data.Picture, gdi::Bitmap(16, 12, kAt1));
}

}  // namespace
}  // namespace skin
