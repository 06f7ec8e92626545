#include "platform/system/long_paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/system/c_files.h"
#include "platform/system/files.h"
#include "platform/system/utf8_path.h"

namespace {

namespace fs = std::filesystem;

TEST(LongPaths, ExtendedFormOfFullPaths) {
  const struct {
    std::wstring path, extended;
  } cases[] = {
      {L"C:\\a\\b.jpg", L"\\\\?\\C:\\a\\b.jpg"},
      {L"C:/a//b/", L"\\\\?\\C:\\a\\b"},
      {L"c:\\a\\.\\b\\..\\c", L"\\\\?\\c:\\a\\c"},
      {L"C:\\..\\..\\a", L"\\\\?\\C:\\a"},
      {L"C:\\", L"\\\\?\\C:\\"},
      {L"C:\\a\\..", L"\\\\?\\C:\\"},
      {L"C:\\相册\\照片 1.jpg", L"\\\\?\\C:\\相册\\照片 1.jpg"},
      {L"\\\\server\\share\\a\\..\\b", L"\\\\?\\UNC\\server\\share\\b"},
      {L"//server/share/a", L"\\\\?\\UNC\\server\\share\\a"},
      // Already in the system's own form: taken as it is, "." and ".." included.
      {L"\\\\?\\C:\\a\\..\\b", L"\\\\?\\C:\\a\\..\\b"},
      {L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
      // No drive or share: no extended form.
      {L"a\\b", L""},
      {L"C:a", L""},
      {L"\\a", L""},
      {L"\\\\server", L""},
      {L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sys::extendedLengthPath(c.path), c.extended) << sys::utf8FromPath(fs::path(c.path));
  }
}

class LongPathFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() /
            sys::pathFromUtf8("albumora-long-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    sys::removeTree(base_);
    fs::create_directories(base_);
  }
  void TearDown() override {
    EXPECT_FALSE(sys::removeTree(base_));
    EXPECT_FALSE(fs::exists(base_));
  }

  // A folder under the base whose whole path is at least length characters long.
  fs::path deepFolder(std::size_t length) const {
    fs::path folder = base_;
    while (fs::absolute(folder).native().size() < length) folder /= sys::pathFromUtf8("深一层-folder-0123456789");
    return folder;
  }

  fs::path base_;
};

// Folders and files whose paths are 300 characters long and more are made, written, read and
// renamed like any other.
TEST_F(LongPathFiles, FoldersAndFilesWithPathsOverTheOldLimitWork) {
  const fs::path folder = deepFolder(300);
  ASSERT_FALSE(sys::makeFolders(folder));
  EXPECT_FALSE(sys::makeFolders(folder)) << "a folder that is there";
  const fs::path file = folder / sys::pathFromUtf8("照片.jpg");
  std::FILE* written = sys::openCFile(file, "wb");
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(std::fwrite("photo", 1, 5, written), 5u);
  std::fclose(written);
  const std::unique_ptr<sys::ReadableFile> read = sys::openReadableFile(file);
  ASSERT_NE(read, nullptr);
  char bytes[8] = {};
  EXPECT_EQ(read->readAt(0, bytes, sizeof bytes), 5u);
  EXPECT_EQ(std::string(bytes), "photo");
  EXPECT_TRUE(sys::fileState(file).exists);
  EXPECT_EQ(sys::fileState(file).size, 5u);
  // A file in the way of a folder.
  EXPECT_EQ(sys::makeFolders(file / "below"), std::make_error_code(std::errc::not_a_directory));
  EXPECT_EQ(sys::makeFolders(file), std::make_error_code(std::errc::not_a_directory));
}

#ifdef _WIN32
TEST_F(LongPathFiles, LongPathsGoToTheSystemInExtendedForm) {
  const fs::path shortPath = base_ / "a.jpg";
  EXPECT_EQ(sys::systemPath(shortPath), shortPath);
  const fs::path longPath = deepFolder(300) / "a.jpg";
  const std::wstring full = fs::absolute(longPath).native();
  EXPECT_EQ(sys::systemPath(longPath).native(), sys::extendedLengthPath(full));
  const fs::path extended(L"\\\\?\\" + full);
  EXPECT_EQ(sys::systemPath(extended), extended);
  EXPECT_EQ(sys::absolutePath(extended), extended);
}

// A folder named in extended form is made and used as it is, and a drive that does not exist
// is told as such.
TEST_F(LongPathFiles, ExtendedFormAndMissingDrives) {
  const fs::path extended = fs::path(L"\\\\?\\" + fs::absolute(base_).make_preferred().native()) / "x" / "y";
  ASSERT_FALSE(sys::makeFolders(extended));
  EXPECT_TRUE(fs::is_directory(base_ / "x" / "y"));
  std::wstring missing;
  for (wchar_t drive = L'Q'; drive <= L'Y' && missing.empty(); ++drive) {
    if (!fs::exists(std::wstring(1, drive) + L":\\")) missing = std::wstring(1, drive) + L":\\nodrive";
  }
  ASSERT_FALSE(missing.empty());
  EXPECT_EQ(sys::makeFolders(fs::path(missing)), std::make_error_code(std::errc::no_such_device));
}
#endif

}  // namespace
