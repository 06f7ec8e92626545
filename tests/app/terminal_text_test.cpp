// Texts on their way to the terminal: nothing that drives the terminal or forges a row gets
// through unescaped, and the escaping undoes exactly.
#include "app/terminal_text.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(TerminalText, EscapesAndUndoesExactly) {
  const struct {
    std::string text, printed;
  } cases[] = {
      {"春天 V1", "春天 V1"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"a\\tb", "a\\\\tb"},
      {"\\", "\\\\"},
      {"\x1B]0;x\x07", "\\x1B]0;x\\x07"},
      {"\x7F", "\\x7F"},
      {"\xC2\x85 \xC2\x9B", "\\u0085 \\u009B"},
      {"gpj.\u202Eexe", "gpj.\\u202Eexe"},
      {"\u2066\u2067\u2068\u2069\u200E\u200F\u061C\u202A", "\\u2066\\u2067\\u2068\\u2069\\u200E\\u200F\\u061C\\u202A"},
      {"bad \xFF\xC3", "bad \\xFF\\xC3"},
      {"line\u2028para\u2029", "line\\u2028para\\u2029"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalText(c.text), c.printed);
    EXPECT_EQ(UndoTerminalText(c.printed), c.text) << c.printed;
  }
  EXPECT_EQ(TerminalText("one\ntwo\t", true), "one\ntwo\\t");
}

TEST(TerminalText, ABackslashThatStartsNoEscapeWasNotPrintedSo) {
  for (const char* printed : {"a\\", "a\\q", "\\x1", "\\xZZ", "\\u12", "\\uD800", "\\u12G4"}) {
    EXPECT_EQ(UndoTerminalText(printed), std::nullopt) << printed;
  }
}

}  // namespace
}  // namespace app
