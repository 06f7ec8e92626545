// Skins built to hurt the loader: each fails to load at once with its reason, and nothing is
// decoded before its size is known to fit the skin's pixel budget.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "skin/data/skin_budget.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_file.h"
#include "tests/support/hostile_skins.h"

namespace skin {
namespace {

namespace fs = std::filesystem;

class HostileSkins : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hostile_skin_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(HostileSkins, EachFailsToReadAndToPackWithItsReason) {
  for (const test_support::HostileSkin& hostile : test_support::WriteHostileSkins(dir_)) {
    const fs::path ini = dir_ / hostile.name / "skin.ini";
    TbsCompressedStoredSkin store;
    try {
      ReadSkinFile(store, ini);
      ADD_FAILURE() << hostile.name << " was read";
    } catch (const ESkinFileError& e) {
      EXPECT_NE(std::string(e.what()).find(hostile.reason), std::string::npos) << hostile.name << ": " << e.what();
    }
    EXPECT_TRUE(store.IsEmpty()) << hostile.name;
    const fs::path packed = dir_ / (hostile.name + ".skn");
    EXPECT_THROW(PackSkinFile(ini, packed), ESkinFileError) << hostile.name;
    EXPECT_FALSE(fs::exists(packed)) << hostile.name;
  }
}

TEST_F(HostileSkins, APictureFileNamesTheKeyAndTheFile) {
  for (const test_support::HostileSkin& hostile : test_support::WriteHostileSkins(dir_)) {
    if (hostile.name != "parent_folder") continue;
    TbsCompressedStoredSkin store;
    try {
      ReadSkinFile(store, dir_ / hostile.name / "skin.ini");
      ADD_FAILURE() << "read";
    } catch (const ESkinFileError& e) {
      EXPECT_NE(std::string(e.what()).find("[PICTURES] 0: picture \"../outside.bmp\""), std::string::npos) << e.what();
    }
  }
}

// Pictures of 1024 x 1024 count 10 Mi pixels each with their copies at 3x: three fit the
// budget of 32 Mi, four do not, whatever few bytes they take in the package.
TEST_F(HostileSkins, APackageOverThePixelBudgetDoesNotLoadAndOneWithinIsNotDecodedUntilUsed) {
  TbsSkinData data;
  TbsCompressedStoredSkin over;
  over.StorePackage(test_support::RunLengthClaimPackage(4, 1024));
  try {
    data.LoadStoredSkin(over);
    ADD_FAILURE() << "loaded";
  } catch (const ESkinBudgetError& e) {
    EXPECT_NE(std::string(e.what()).find("[PICTURES] 3"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(data.SkinEmpty);
  EXPECT_TRUE(data.ActivePictures.empty());

  TbsCompressedStoredSkin within;
  within.StorePackage(test_support::RunLengthClaimPackage(3, 1024));
  data.LoadStoredSkin(within);
  ASSERT_FALSE(data.SkinEmpty);
  ASSERT_EQ(data.ActivePictures.size(), 3u);
  for (const SkinPicture& picture : data.ActivePictures) {
    EXPECT_EQ(picture.size(), (gdi::Size{1024, 1024}));
    EXPECT_FALSE(picture.IsMade());
  }
  const gdi::Bitmap* first = data.ActivePicture(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->size(), (gdi::Size{1024, 1024}));
  EXPECT_TRUE(data.ActivePictures[0].IsMade());
  EXPECT_FALSE(data.ActivePictures[1].IsMade());

  // Worn at 3x: the copies are made when used too.
  data.SetScaleFactor(3);
  ASSERT_FALSE(data.SkinEmpty);
  EXPECT_EQ(data.ActivePictures[2].size(), (gdi::Size{3072, 3072}));
  EXPECT_FALSE(data.ActivePictures[2].IsMade());
  EXPECT_EQ(data.ActivePicture(2)->pixelAt(3071, 3071), data.ActivePicture(2)->pixelAt(0, 0));
}

}  // namespace
}  // namespace skin
