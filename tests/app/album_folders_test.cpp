// The folders of a run's albums: one album, one folder, whatever names their ids make.
#include "app/album_folders.h"

#include <gtest/gtest.h>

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
    const AlbumFolder folder = folders.FolderOf("/o/1", step.albumId);
    EXPECT_EQ(folder.path, sys::joinPath("/o/1", step.folder));
    EXPECT_EQ(folder.heldBy, step.heldBy);
    EXPECT_EQ(folder.displaced(), *step.heldBy != '\0');
  }
  // Another account's albums have folders of their own.
  EXPECT_EQ(folders.FolderOf("/o/2", "a_b").path, sys::joinPath("/o/2", "a_b"));
}

}  // namespace
}  // namespace app
