// Downloads into folders whose paths are long, or given in the system's extended form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/long_paths.h"
#include "tests/app/command_run.h"
#include "tests/support/path_text.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The whole contents of a file, read through the file layer (which takes any length).
std::string contents(const fs::path& file) {
  const std::unique_ptr<sys::ReadableFile> read = sys::openReadableFile(file);
  if (!read) return "<missing>";
  std::string bytes(read->size(), '\0');
  bytes.resize(read->readAt(0, bytes.data(), bytes.size()));
  return bytes;
}

class LongOutputFolders : public CommandFrontEnd {
 protected:
  ~LongOutputFolders() override {
    EXPECT_FALSE(sys::removeTree(base_));
    folder_ = base_;
  }
  // Downloads the demo's album of twelve photos into out.
  void downloadInto(const fs::path& out) {
    folder_ = out;
    const Result result = run({"download", "10002", "V10002F1", "--demo"}, false);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("一共12张照片 以下载12张照片\n"), std::string::npos) << result.out << result.err;
  }
  // The names of the photo files in folder, listed where the path is short: the album's record
  // (a dot name, as no photo's is) is left out, since it differs between two downloads.
  static std::vector<fs::path> namesIn(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().native()[0] != '.') names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Every photo of the album in folder is the same, byte for byte, as the one in reference.
  void expectSamePhotos(const fs::path& reference, const std::vector<fs::path>& names, const fs::path& folder) {
    EXPECT_EQ(names.size(), 12u);
    for (const fs::path& name : names) {
      const std::string expected = contents(reference / "10002" / "V10002F1" / name);
      EXPECT_GT(expected.size(), 0u) << test_support::nativeText(name);
      EXPECT_TRUE(contents(folder / "10002" / "V10002F1" / name) == expected) << test_support::nativeText(name);
    }
  }

  fs::path base_ = folder_;
};

TEST_F(LongOutputFolders, PhotosLandWholeInAFolderWhosePathIs300CharactersLong) {
  const fs::path reference = base_ / "short";
  downloadInto(reference);
  fs::path deep = base_;
  while (fs::absolute(deep).native().size() < 300) deep /= "a-rather-long-folder-name";
  downloadInto(deep);
  expectSamePhotos(reference, namesIn(reference / "10002" / "V10002F1"), deep);
}

#ifdef _WIN32
TEST_F(LongOutputFolders, AnOutputFolderInExtendedFormIsTakenAsItIs) {
  const fs::path reference = base_ / "short";
  downloadInto(reference);
  const fs::path extended = fs::path(L"\\\\?\\" + fs::absolute(base_).make_preferred().native()) / "x";
  downloadInto(extended);
  const std::vector<fs::path> names = namesIn(reference / "10002" / "V10002F1");
  expectSamePhotos(reference, names, base_ / "x");
  EXPECT_EQ(namesIn(base_ / "x" / "10002" / "V10002F1"), names);
}

TEST_F(LongOutputFolders, AnOutputFolderOnADriveThatDoesNotExistSaysSo) {
  std::wstring drive;
  for (wchar_t letter = L'Q'; letter <= L'Y' && drive.empty(); ++letter) {
    if (!fs::exists(std::wstring(1, letter) + L":\\")) drive = std::wstring(1, letter) + L":";
  }
  ASSERT_FALSE(drive.empty());
  folder_ = fs::path(drive + L"\\nodrive");
  const Result result = run({"download", "10002", "V10002F1", "--demo"}, false);
  EXPECT_NE(result.code, 0);
  EXPECT_NE(result.err.find(std::make_error_code(std::errc::no_such_device).message()), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("too long"), std::string::npos) << result.err;
}
#endif

}  // namespace
}  // namespace app
