// Durable writes: appends add to the end, a replacement puts the new bytes in place whole and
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

  EXPECT_THROW(sys::appendToFile(dir / "missing" / "journal", "x"), std::system_error);
  EXPECT_THROW(sys::replaceDurably(dir / "missing" / "record", "x"), std::system_error);
  EXPECT_THROW(sys::syncFile(dir / "missing"), std::system_error);
  fs::remove_all(dir);
}

}  // namespace
