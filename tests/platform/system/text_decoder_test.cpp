#include "platform/system/text_decoder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

struct DecodeCase {
  const char* encoding;
  std::string input;
  std::string text;        // what is decoded
  std::size_t consumed;
  bool invalid;
};

// Legacy encodings of album lists, in the spellings documents use; incomplete and invalid
// sequences stop the decoder where they start.
const DecodeCase kCases[] = {
    {"GBK", "\xD6\xD0\xCE\xC4", "中文", 4, false},
    {"gb2312", "abc\xD6\xD0", "abc中", 5, false},
    {"GB18030", "\x81\x30\x81\x30\x95\x32\x82\x36", "\xC2\x80\xF0\xA0\x80\x80", 8, false},
    {"Big5", "\xA4\xA4\xA4\xE5", "中文", 4, false},
    {"Shift_JIS", "\x93\xFA\x96\x7B", "日本", 4, false},
    {"EUC-KR", "\xC7\xD1", "한", 2, false},
    {"windows-1252", "caf\xE9 \x80", "café €", 6, false},
    {"UTF-16LE", std::string("\x2D\x4E\x87\x65", 4), "中文", 4, false},
    {"GBK", "\xD6\xD0\xD6", "中", 2, false},     // the last character is incomplete
    {"GB18030", "\x81\x30\x81", "", 0, false},  // four bytes needed
    {"GBK", "a\xD6\x20", "a", 1, true},          // a lead byte without its trail
    {"UTF-8", "ok\xFF", "ok", 2, true},
};

// Whether the system converts GB18030: iconv and Windows do; wine's code pages lack it (54936),
// and there its rows are left out, with a line that says so.
bool systemHasGb18030() {
#ifdef _WIN32
  return sys::TextDecoder::open("GB18030") != nullptr;
#else
  return true;
#endif
}

TEST(TextDecoder, DecodesWholeCharactersAndStopsAtIncompleteOrInvalidOnes) {
  for (const DecodeCase& c : kCases) {
    SCOPED_TRACE(std::string(c.encoding) + " " + c.text);
    if (std::string(c.encoding) == "GB18030" && !systemHasGb18030()) {
      std::cout << "this system has no GB18030 converter: a GB18030 row is left out\n";
      continue;
    }
    auto decoder = sys::TextDecoder::open(c.encoding);
    ASSERT_NE(decoder, nullptr);
    std::string out;
    const sys::TextDecoder::Step step = decoder->decode(c.input, out);
    EXPECT_EQ(out, c.text);
    EXPECT_EQ(step.consumed, c.consumed);
    EXPECT_EQ(step.invalid, c.invalid);
  }
}

TEST(TextDecoder, AnUnknownEncodingHasNoDecoder) {
  EXPECT_EQ(sys::TextDecoder::open("no-such-encoding-x"), nullptr);
  EXPECT_EQ(sys::TextDecoder::open(""), nullptr);
}

}  // namespace
