/*
 * Checks the URL text helpers against fixed examples. percentEncodeComponent must escape
 * characters such as '/', '?', '#', '&', '%', '+', spaces, control bytes and UTF-8 bytes, and
 * percentDecode must turn the result back into the input. percentEncodePathSegment also escapes
 * segments made of one or two dots. escapeUrlText escapes only what a URL cannot hold and leaves
 * delimiters and existing escapes as they are. Broken escapes pass through decoding unchanged.
 */
#include "platform/net/url_text.h"

#include <gtest/gtest.h>

namespace {

// Each row is checked both ways, so the encoding must be exactly reversible, down to the embedded
// NUL byte.
TEST(UrlTextTest, PercentEncodesEverythingThatCouldChangeThePathOrQuery) {
  const struct {
    std::string text;
    std::string encoded;
  } cases[] = {
      {"123456789", "123456789"},
      {"", ""},
      {"V11aBc-_.~", "V11aBc-_.~"},
      {"a/b", "a%2Fb"},
      {"../16", "..%2F16"},
      {"1?x=2#f", "1%3Fx%3D2%23f"},
      {"a b&c%d+e", "a%20b%26c%25d%2Be"},
      {"相册", "%E7%9B%B8%E5%86%8C"},
      {std::string("a\0b\r\n", 5), "a%00b%0D%0A"},
      {"\\;:@", "%5C%3B%3A%40"},
  };
  // The NUL row is built with an explicit length of 5; otherwise the string would end at the NUL.
  for (const auto& c : cases) {
    EXPECT_EQ(net::percentEncodeComponent(c.text), c.encoded) << c.text;
    EXPECT_EQ(net::percentDecode(c.encoded), c.text) << c.encoded;
  }
}

// A piece made of dots alone would be taken for a path step ("/./16" becomes "/16").
TEST(UrlTextTest, DotOnlyPathSegmentsAreEncoded) {
  EXPECT_EQ(net::percentEncodePathSegment("."), "%2E");
  EXPECT_EQ(net::percentEncodePathSegment(".."), "%2E%2E");
  // Three dots are not a path step, so only "." and ".." need escaping.
  EXPECT_EQ(net::percentEncodePathSegment("..."), "...");
  EXPECT_EQ(net::percentEncodePathSegment("a.b"), "a.b");
  EXPECT_EQ(net::percentEncodePathSegment(""), "");
  // Once the slash is escaped, "..%2Fx" is no longer a dot-only segment, so its dots stay literal.
  EXPECT_EQ(net::percentEncodePathSegment("../x"), "..%2Fx");
}

TEST(UrlTextTest, ServiceUrlsGetOnlyTheCharactersAUrlCannotHoldEscaped) {
  const struct {
    std::string url;
    std::string escaped;
  } cases[] = {
      {"http://h/p/a.jpg?x=1&y=%41#top", "http://h/p/a.jpg?x=1&y=%41#top"},
      {"http://h/a b.jpg", "http://h/a%20b.jpg"},
      {"http://h/春.jpg", "http://h/%E6%98%A5.jpg"},
      {"http://h/\t\x7f\x01<>\"{}|\\^`", "http://h/%09%7F%01%3C%3E%22%7B%7D%7C%5C%5E%60"},
  };
  // The first row shows that "%41" and the delimiters '?', '&' and '#' come through untouched, so
  // text that is already escaped is not escaped twice.
  for (const auto& c : cases) EXPECT_EQ(net::escapeUrlText(c.url), c.escaped) << c.url;
}

TEST(UrlTextTest, DecodingLeavesBrokenEscapesAlone) {
  EXPECT_EQ(net::percentDecode("100%"), "100%");
  EXPECT_EQ(net::percentDecode("%4"), "%4");
  // A bad escape keeps its three characters, and decoding resumes right after it, so the following
  // "%41" still decodes.
  EXPECT_EQ(net::percentDecode("%zz%41"), "%zzA");
  EXPECT_EQ(net::percentDecode("a+b"), "a+b");
}

}  // namespace
