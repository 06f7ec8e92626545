// Files written whole or not at all: the target keeps its old bytes until the new ones are all
// written, and a write that does not complete leaves no file of its own behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system/pending_file.h"
#include "tests/support/path_text.h"

namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("whole_file_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(test_support::genericText(entry.path().filename()));
    return names;
  }
  fs::path dir_;
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(WholeFile, TheTargetChangesOnlyOnCommit) {
  const fs::path target = dir_ / "picture.png";
  std::ofstream(target) << "old";
  {
    sys::PendingFile pending(target, Bytes("new bytes"));
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Names().size(), 2u);  // the target and the temporary beside it
    pending.commit();
  }
  EXPECT_EQ(Read(target), "new bytes");
  EXPECT_EQ(Names(), std::vector<std::string>{"picture.png"});
#ifndef _WIN32
  // A new file's permissions, the umask applied (Windows keeps no such bits).
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::others_write, fs::perms::none);
  EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_read, fs::perms::none);
#endif
}

TEST_F(WholeFile, AnUncommittedOrFailedWriteLeavesNothing) {
  const fs::path target = dir_ / "skin.skn";
  { sys::PendingFile abandoned(target, Bytes("never placed")); }
  EXPECT_TRUE(Names().empty());

  // A folder that is not there: the error names the file.
  try {
    sys::writeWholeFile(dir_ / "missing" / "skin.skn", Bytes("x"));
    ADD_FAILURE() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("skin.skn"), std::string::npos) << e.what();
  }
  // A target that is a folder cannot be replaced: the temporary goes again.
  fs::create_directories(dir_ / "folder" / "inside");
  EXPECT_THROW(sys::writeWholeFile(dir_ / "folder", Bytes("x")), std::system_error);
  EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
}

}  // namespace
