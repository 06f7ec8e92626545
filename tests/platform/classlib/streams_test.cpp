/*
 * Tests the stream classes and TStringList. TMemoryStream is checked for little-endian integers,
 * growth when writing past the end, short reads and range errors. CopyFrom is checked for its
 * count-zero rule, TFileStream for reading and writing the same file and for failed opens, and
 * TStringList for line splitting, name=value lookup and change events.
 */
#include "platform/classlib/streams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/string_list.h"

namespace classlib {
namespace {

TEST(MemoryStreamTest, ReadsWritesSeeksAndGrows) {
  TMemoryStream stream;
  stream.WriteInt32(3);
  stream.WriteByte(0);
  stream.WriteInt32(-2);
  EXPECT_EQ(stream.Size(), 9);
  // -2 is 0xFFFFFFFE, stored low byte first as FE FF FF FF.
  EXPECT_EQ(stream.Content(), (std::vector<std::uint8_t>{3, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
  stream.SetPosition(0);
  EXPECT_EQ(stream.ReadInt32(), 3);
  EXPECT_EQ(stream.ReadByte(), 0);
  EXPECT_EQ(stream.ReadInt32(), -2);
  EXPECT_THROW(stream.ReadByte(), EReadError);  // at the end
  // Writing past the end after a seek grows the stream with zeros.
  stream.Seek(2, SeekOrigin::End);
  stream.WriteByte(7);
  EXPECT_EQ(stream.Size(), 12);
  EXPECT_EQ(stream.Content()[9], 0);
  EXPECT_EQ(stream.Content()[11], 7);
  EXPECT_THROW(stream.Seek(-1, SeekOrigin::Beginning), EStreamError);
  std::uint8_t buffer[8];
  stream.SetPosition(10);
  // From position 10 of 12 only two bytes remain. Read returns that count rather than throwing as
  // ReadByte does.
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 2u);  // a short read returns what there was
  stream.SetSize(4);
  // Shrinking below the position pulls the position back to the new end.
  EXPECT_EQ(stream.Position(), 4);
}

TEST(MemoryStreamTest, CopyFromZeroCopiesTheWholeSourceFromItsStart) {
  TMemoryStream source(std::vector<std::uint8_t>{1, 2, 3, 4});
  source.SetPosition(3);
  TMemoryStream destination;
  destination.WriteByte(9);
  // A count of 0 ignores the source's position 3, copies all four bytes from its start and appends
  // them after the 9.
  EXPECT_EQ(destination.CopyFrom(source, 0), 4);
  EXPECT_EQ(destination.Content(), (std::vector<std::uint8_t>{9, 1, 2, 3, 4}));
  source.SetPosition(2);
  // From position 2 the source has two bytes, so asking for three throws instead of copying a
  // part.
  EXPECT_THROW(destination.CopyFrom(source, 3), EReadError);  // only two bytes left
}

class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the directories of concurrent test runs apart. TearDown removes the
    // whole tree.
    dir_ = std::filesystem::temp_directory_path() / ("classlib_streams_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(FileStreamTest, WritesReadsAndReportsMissingFiles) {
  std::string path = (dir_ / "data.bin").string();
  {
    // The enclosing block closes the stream before LoadFromFile reads the file back.
    TFileStream out(path, FileMode::Create);
    out.WriteInt32(0x01020304);
    out.WriteBuffer(std::vector<std::uint8_t>{5, 6});
    EXPECT_EQ(out.Size(), 6);
  }
  TMemoryStream memory;
  memory.LoadFromFile(path);
  // 0x01020304 is stored as 4, 3, 2, 1, followed by the buffer's 5 and 6.
  EXPECT_EQ(memory.Content(), (std::vector<std::uint8_t>{4, 3, 2, 1, 5, 6}));
  {
    TFileStream both(path, FileMode::OpenReadWrite);
    EXPECT_EQ(both.ReadInt32(), 0x01020304);
    // After the four-byte read the position is 4, so 0xAA overwrites the 5 there.
    both.WriteByte(0xAA);  // switching from reading to writing in place
    both.SetPosition(4);
    EXPECT_EQ(both.ReadByte(), 0xAA);
    both.SetSize(2);
    EXPECT_EQ(both.Size(), 2);
  }
  try {
    TFileStream missing((dir_ / "nope.bin").string(), FileMode::OpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("nope.bin"), std::string::npos);
  }
  EXPECT_THROW(TFileStream((dir_ / "no" / "dir.bin").string(), FileMode::Create), EFCreateError);
}

TEST(StringListTest, NameValueLinesMatchNamesWithoutCaseAndSplitAtTheFirstEquals) {
  TStringList list;
  // CRLF, LF and lone CR each end a line, and the unterminated "last" still counts, giving 4
  // lines.
  list.SetText("MI_MINCAPTION=Mi&nimize\r\nA=b=c\nlone\rlast");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Strings(3), "last");
  EXPECT_EQ(list.Values("mi_mincaption"), "Mi&nimize");
  // Only the first '=' splits, so the value keeps the second one.
  EXPECT_EQ(list.Values("a"), "b=c");
  EXPECT_EQ(list.Values("lone"), "");
  // A line without '=' has no name, so Values gives an empty string and IndexOfName gives -1.
  EXPECT_EQ(list.IndexOfName("LONE"), -1);
  list.SetValue("a", "x");
  EXPECT_EQ(list.Strings(1), "a=x");
  // Text joins with CRLF after every line, including the last. The name keeps the case it was
  // stored with: SetValue("a") wrote over "A=b=c" as "a=x".
  EXPECT_EQ(list.Text(), "MI_MINCAPTION=Mi&nimize\r\na=x\r\nlone\r\nlast\r\n");
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  list.Delete(0);
  list.Insert(0, "first");
  // Delete and Insert each fire OnChange once.
  EXPECT_EQ(changes, 2);
  // After one delete and one insert there are still four lines, so index 4 is out of range.
  EXPECT_THROW(list.Delete(4), EListError);
}

}  // namespace
}  // namespace classlib
