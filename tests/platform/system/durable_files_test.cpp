// Durable writes: appends add to the end (also through a file kept open between them), a replacement puts the new bytes in place whole and
// leaves nothing of its own beside the target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/system/durable_files.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DurableFiles, AppendAndReplace) {
  const fs::path dir = fs::temp_directory_path() / ("durable_files_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  sys::appendToFile(dir / "journal", "one\n");
  sys::appendToFile(dir / "journal", "two\n");
  EXPECT_EQ(Read(dir / "journal"), "one\ntwo\n");

  sys::replaceDurably(dir / "record", "first");
  sys::replaceDurably(dir / "record", "second, longer");
  EXPECT_EQ(Read(dir / "record"), "second, longer");
  EXPECT_FALSE(fs::exists(dir / "record.new"));
  sys::syncFile(dir / "record");
  sys::syncFiles(dir, {"record", "journal", "gone"});  // a file no longer there is passed over
  sys::markHidden(dir / "record");
  EXPECT_EQ(Read(dir / "record"), "second, longer");

  {
    // A file kept open: made by its first append, each append after the bytes before it
    // (those of another writer too), readable at once, not made at all without an append.
    sys::AppendingFile kept(dir / "kept");
    sys::AppendingFile never(dir / "never");
    EXPECT_FALSE(fs::exists(dir / "kept"));
    kept.append("a\n");
    EXPECT_EQ(Read(dir / "kept"), "a\n");
    sys::appendToFile(dir / "kept", "b\n");
    kept.append("c\n");
    EXPECT_EQ(Read(dir / "kept"), "a\nb\nc\n");
    sys::AppendingFile nowhere(dir / "missing" / "kept");
    EXPECT_THROW(nowhere.append("x"), std::system_error);
  }
  EXPECT_FALSE(fs::exists(dir / "never"));
  EXPECT_THROW(sys::appendToFile(dir / "missing" / "journal", "x"), std::system_error);
  EXPECT_THROW(sys::replaceDurably(dir / "missing" / "record", "x"), std::system_error);
  EXPECT_THROW(sys::syncFile(dir / "missing"), std::system_error);
  fs::remove_all(dir);
}

}  // namespace
