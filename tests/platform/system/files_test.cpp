/*
 * Checks the file helpers: names with Chinese characters go through UTF-8 paths onto disk
 * unchanged, whole-file replacement leaves only the target, positional reads stop at the end of
 * the file and refuse folders and missing paths, and UniqueHandle closes each handle exactly once
 * across moves, reset and release. Each fixture test works in its own temporary folder, emptied in
 * SetUp and removed in TearDown.
 */
#include "platform/system/files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/system/unique_handle.h"
#include "platform/system/utf8_path.h"

namespace {

namespace fs = std::filesystem;

class SystemFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the running test's name with Chinese characters, so tests do not share
    // a folder and the folder path itself is not ASCII.
    folder_ = fs::temp_directory_path() /
              sys::pathFromUtf8("albumora-system-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-相册");
    // Clearing first removes anything left by an earlier run that stopped before TearDown.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder_)) out.push_back(sys::utf8FromPath(entry.path().filename()));
    return out;
  }

  fs::path folder_;
};

TEST_F(SystemFiles, ChineseNamesComeOutOnDiskExactlyAsGiven) {
  const std::string name = "照片 (2).jpg";
  ASSERT_TRUE(sys::replaceFileContents(folder_ / sys::pathFromUtf8(name), "x"));
  EXPECT_EQ(names(), std::vector<std::string>{name});
  EXPECT_EQ(sys::utf8FromPath(sys::pathFromUtf8(name)), name);
}

TEST_F(SystemFiles, ReplacingContentsLeavesOnlyTheNewFile) {
  const fs::path file = folder_ / "choices";
  ASSERT_TRUE(sys::replaceFileContents(file, "first version"));
  const sys::FileState first = sys::fileState(file);
  ASSERT_TRUE(sys::replaceFileContents(file, "second"));
  const sys::FileState second = sys::fileState(file);
  EXPECT_TRUE(first.exists);
  // "first version" is 13 bytes and "second" is 6, so the recorded size follows each replacement.
  EXPECT_EQ(first.size, 13u);
  EXPECT_EQ(second.size, 6u);
  EXPECT_NE(first, second);
  EXPECT_EQ(names(), std::vector<std::string>{"choices"});
  // Into a folder that is not there nothing is written and nothing is left.
  EXPECT_FALSE(sys::replaceFileContents(folder_ / "missing" / "file", "x"));
  EXPECT_FALSE(sys::fileState(folder_ / "missing").exists);
  EXPECT_EQ(names(), std::vector<std::string>{"choices"});
}

TEST_F(SystemFiles, ReadsAtAnyOffsetAndOnlyRegularFilesOpen) {
  std::string bytes;
  // Casting i * 7 to char wraps around, so the 5000 bytes include zero and every other byte value.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7);
  ASSERT_TRUE(sys::replaceFileContents(folder_ / "data", bytes));
  const auto file = sys::openReadableFile(folder_ / "data");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->size(), bytes.size());
  struct Read {
    std::uint64_t offset;
    std::size_t count;
    std::size_t got;
  };
  // Each row is offset, count asked and count expected: at 4990 only 10 bytes remain, and at or
  // past the size of 5000 nothing is read.
  for (const Read& read : {Read{0, 10, 10}, Read{4990, 100, 10}, Read{5000, 10, 0}, Read{9000, 1, 0}, Read{1234, 3000, 3000}}) {
    std::string buffer(read.count, '\0');
    ASSERT_EQ(file->readAt(read.offset, buffer.data(), read.count), read.got) << read.offset;
    // The offset is clamped to the size so that substr does not throw for the row at 9000.
    EXPECT_EQ(buffer.substr(0, read.got), bytes.substr(std::min<std::size_t>(read.offset, bytes.size()), read.got));
  }
  EXPECT_EQ(sys::openReadableFile(folder_), nullptr);
  EXPECT_EQ(sys::openReadableFile(folder_ / "missing"), nullptr);
}

// Counts how often each handle is closed.
std::vector<int> closed;
struct CountingTraits {
  using Handle = int;
  static int empty() { return -1; }
  static void close(int handle) { closed.push_back(handle); }
};

TEST(UniqueHandle, ClosesEachHandleOnceWhereverItWent) {
  closed.clear();
  {
    sys::UniqueHandle<CountingTraits> a(3);
    sys::UniqueHandle<CountingTraits> b(std::move(a));
    EXPECT_FALSE(a);
    sys::UniqueHandle<CountingTraits> c(4);
    c = std::move(b);  // 4 is closed, 3 moves on
    EXPECT_EQ(closed, std::vector<int>{4});
    sys::UniqueHandle<CountingTraits> d(5);
    EXPECT_EQ(d.release(), 5);
    c.reset(6);  // 3 is closed
  }
  // Handle 5 was released before its scope ended, so it never appears; the order is 4 at the move,
  // 3 at reset, 6 at the end of the scope.
  EXPECT_EQ(closed, (std::vector<int>{4, 3, 6}));
}

}  // namespace
