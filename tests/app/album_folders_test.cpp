// The folders of a run's albums: one album, one folder, whatever names their ids make.
#include "app/album_folders.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(AlbumFolders, NoTwoAlbumsShareAFolder) {
  AlbumFolders folders;
  const struct {
    const char* albumId;
    const char* path;
    const char* heldBy;
  } steps[] = {
      {"a/b", "/o/1/a_b", ""},
      {"a_b", "/o/1/a_b (2)", "a/b"},
      {"a\\b", "/o/1/a_b (3)", "a/b"},
      {"a/b", "/o/1/a_b", ""},
      {"A_B", "/o/1/A_B (4)", "a/b"},
      {"a_b (2)", "/o/1/a_b (2) (2)", "a_b"},
      // Letters beyond ASCII fold too: capital and small sigma, final sigma.
      {"ΟΔΟΣ", "/o/1/ΟΔΟΣ", ""},
      {"οδος", "/o/1/οδος (2)", "ΟΔΟΣ"},
      {"Straße", "/o/1/Straße", ""},
      {"STRASSE", "/o/1/STRASSE", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.albumId);
    const AlbumFolder folder = folders.FolderOf("/o/1", step.albumId);
    EXPECT_EQ(folder.path, step.path);
    EXPECT_EQ(folder.heldBy, step.heldBy);
    EXPECT_EQ(folder.displaced(), *step.heldBy != '\0');
  }
  // Another account's albums have folders of their own.
  EXPECT_EQ(folders.FolderOf("/o/2", "a_b").path, "/o/2/a_b");
}

}  // namespace
}  // namespace app
