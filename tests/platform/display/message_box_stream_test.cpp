// What a windowed program without a console writes to its standard streams reaches a person
// in message boxes: errors at each flush, as they happen; other output once, at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/message_box_stream.h"

namespace {

// Records every request the stream sends and answers each one with IDOK, so the tests can read
// each box's text, caption, type and owner.
struct Shown {
  std::vector<user::MessageBoxRequest> boxes;
  user::MessageBoxAnswerer answerer() {
    return [this](const user::MessageBoxRequest& request) {
      boxes.push_back(request);
      return user::IDOK;
    };
  }
};

// Each flush shows the text written since the last box as one box; the program-name prefix at the
// start of each line moves into the caption, and the trailing newline is dropped.
TEST(MessageBoxStream, ErrorsShowABoxAtEachFlush) {
  Shown shown;
  {
    display::MessageBoxStream err(shown.answerer(), user::MB_OK | user::MB_ICONERROR,
                                  display::MessageBoxStream::When::AtEachFlush);
    err << "albumora: --retries belongs to the download command\nalbumora: 'albumora --help' shows the usage\n";
    EXPECT_TRUE(shown.boxes.empty()) << "nothing is shown before a flush";
    err << std::flush;
    ASSERT_EQ(shown.boxes.size(), 1u);
    err << std::flush;
    EXPECT_EQ(shown.boxes.size(), 1u) << "a flush with nothing new shows no box";
    // std::endl flushes, so this line shows its own box at once.
    err << "albumora: no skin here; the window keeps its skin" << std::endl;
    ASSERT_EQ(shown.boxes.size(), 2u);
    // This text is still waiting when the stream is destroyed at the closing brace, which shows it
    // as a third box.
    err << "albumora: said last, without a flush\n";
  }
  ASSERT_EQ(shown.boxes.size(), 3u) << "what is left shows when the stream ends";
  EXPECT_EQ(shown.boxes[0].text, "--retries belongs to the download command\n'albumora --help' shows the usage");
  EXPECT_EQ(shown.boxes[0].caption, "albumora");
  EXPECT_EQ(shown.boxes[0].type, user::MB_OK | user::MB_ICONERROR);
  // Stream boxes have no owner window.
  EXPECT_FALSE(shown.boxes[0].owner);
  EXPECT_EQ(shown.boxes[1].text, "no skin here; the window keeps its skin");
  EXPECT_EQ(shown.boxes[2].text, "said last, without a flush");
}

TEST(MessageBoxStream, OutputShowsOneBoxAtTheEnd) {
  Shown shown;
  {
    // In AtTheEnd mode flushes show nothing; everything written is gathered into one box when the
    // stream is destroyed.
    display::MessageBoxStream out(shown.answerer(), user::MB_OK | user::MB_ICONINFORMATION,
                                  display::MessageBoxStream::When::AtTheEnd);
    out << "usage: albumora [OPTIONS]" << std::endl << "options:" << std::endl;
    EXPECT_TRUE(shown.boxes.empty());
  }
  ASSERT_EQ(shown.boxes.size(), 1u);
  EXPECT_EQ(shown.boxes[0].text, "usage: albumora [OPTIONS]\noptions:");
}

TEST(MessageBoxStream, NothingWrittenShowsNoBox) {
  Shown shown;
  {
    display::MessageBoxStream err(shown.answerer(), user::MB_OK, display::MessageBoxStream::When::AtEachFlush);
    // Text made only of blank lines and spaces shows no box, even at a flush.
    err << "\n \n" << std::flush;
  }
  EXPECT_TRUE(shown.boxes.empty());
}

// The program name is removed only when it opens a line and is followed by a space. CRLF becomes
// LF, and trailing blank lines are dropped. When there are more lines than mostLines, only the
// last mostLines are kept, behind a "..." line: 4 lines with a limit of 2 give "...", "3", "4".
// Exactly 3 lines with a limit of 3 stay whole, inner blank line included.
TEST(MessageBoxStream, TheBoxTextDropsTheNameAndKeepsTheLastLines) {
  struct Case {
    const char* text;
    std::size_t mostLines;
    const char* shown;
  };
  const Case cases[] = {
      {"albumora: a\r\nalbumora: b\r\n", 10, "a\nb"},
      {"a line that names albumora: inside\n", 10, "a line that names albumora: inside"},
      {"albumora:no blank\n", 10, "albumora:no blank"},
      {"1\n2\n3\n4\n\n\n", 10, "1\n2\n3\n4"},
      {"1\n2\n3\n4\n", 2, "...\n3\n4"},
      {"1\n\n3", 3, "1\n\n3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(display::messageBoxText(c.text, "albumora", c.mostLines), c.shown);
  }
}

}  // namespace
