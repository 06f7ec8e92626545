// The folders of a run's albums: one album, one folder, whatever names their ids make.
#include "app/album_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/album_record_file.h"
#include "platform/system/utf8_path.h"

namespace app {
namespace {

TEST(AlbumFolders, NoTwoAlbumsShareAFolder) {
  AlbumFolders folders;
  const struct {
    const char* albumId;
    const char* folder;  // in /o/1
    const char* heldBy;
  } steps[] = {
      {"a/b", "a_b", ""},
      {"a_b", "a_b (2)", "a/b"},
      {"a\\b", "a_b (3)", "a/b"},
      {"a/b", "a_b", ""},
      {"A_B", "A_B (4)", "a/b"},
      {"a_b (2)", "a_b (2) (2)", "a_b"},
      // Letters beyond ASCII fold too: capital and small sigma, and on Linux final sigma
      // (Windows' own table, which its file systems use, keeps final sigma apart under wine).
      {"ΟΔΟΣ", "ΟΔΟΣ", ""},
      {"οδοσ", "οδοσ (2)", "ΟΔΟΣ"},
#ifndef _WIN32
      {"οδος", "οδος (3)", "ΟΔΟΣ"},
#endif
#ifndef _WIN32
      // An id of ASCII letters and one with a letter beyond ASCII that folds into ASCII (the
      // Kelvin sign folds to k) meet on the same folder.
      {"kelvin", "kelvin", ""},
      {"\u212Aelvin", "\u212Aelvin (2)", "kelvin"},
#endif
      {"Straße", "Straße", ""},
      {"STRASSE", "STRASSE", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.albumId);
    const AlbumFolder folder = folders.FolderOf("/o/1", "1", step.albumId);
    EXPECT_EQ(folder.path, sys::joinPath("/o/1", step.folder));
    EXPECT_EQ(folder.heldBy, step.heldBy);
    EXPECT_EQ(folder.displaced(), *step.heldBy != '\0');
  }
  // Another account's albums have folders of their own.
  EXPECT_EQ(folders.FolderOf("/o/2", "2", "a_b").path, sys::joinPath("/o/2", "a_b"));
}

// Across runs the records in the account folder say whose each folder is.
TEST(AlbumFolders, RecordsSayWhoseFolderIsWhose) {
  namespace fs = std::filesystem;
  const fs::path account = fs::temp_directory_path() / ("album_folders_test_" + std::to_string(::getpid()));
  fs::remove_all(account);
  const auto recorded = [&account](const std::string& folder, const std::string& accountName, const std::string& albumId) {
    fs::create_directories(account / folder);
    AlbumRecord record;
    record.account = accountName;
    record.albumId = albumId;
    WriteAlbumRecord((account / folder).string(), record);
  };
  recorded("elsewhere (3)", "1", "moved");
  recorded("a_b", "1", "a/b");
  recorded("foreign", "9", "foreign");
  fs::create_directories(account / "newer");
  const std::string newer = "{\"format\": \"albumora album record\", \"version\": 9}";
  std::ofstream(account / "newer" / kAlbumRecordName.data()) << newer;
  fs::create_directories(account / "old");  // made before records were kept
  std::ofstream(account / "old" / "p1.jpg") << "photo";

  AlbumFolders folders;
  const struct {
    const char* albumId;
    const char* folder;
    const char* heldBy;
    const char* refused;  // part of the message about an unusable record
  } steps[] = {
      {"moved", "elsewhere (3)", "", ""},
      {"a/b", "a_b", "", ""},
      {"a_b", "a_b (2)", "a/b", ""},
      {"foreign", "foreign (2)", "", "the record is of account 9"},
      {"newer", "newer (2)", "", "newer program"},
      {"old", "old", "", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.albumId);
    const AlbumFolder folder = folders.FolderOf(account.string(), "1", step.albumId);
    EXPECT_EQ(folder.path, sys::joinPath(account.string(), step.folder));
    EXPECT_EQ(folder.heldBy, step.heldBy);
    EXPECT_NE(folder.refusedRecord.find(step.refused), std::string::npos) << folder.refusedRecord;
    if (*step.refused != '\0') {
      EXPECT_NE(folder.refusedRecord.find(kAlbumRecordName), std::string::npos);
    }
  }
  {
    // Closed before the folder goes: Windows removes no file that is open.
    std::ifstream in(account / "newer" / kAlbumRecordName.data());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), newer);
  }
  fs::remove_all(account);
}

}  // namespace
}  // namespace app
