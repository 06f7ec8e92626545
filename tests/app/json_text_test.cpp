// JSON string literals of the --json output match what the JSON library dumps, for valid and
// ill-formed UTF-8 alike.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/json_text.h"

namespace {

TEST(JsonText, SameLiteralAsTheJsonLibrary) {
  // Besides escapes and control bytes, the cases hold ill-formed UTF-8; the one with a NUL is
  // given its length, 10, since the literal alone would end there.
  const std::string cases[] = {
      "",
      "plain album",
      "春天的花",
      "emoji \xF0\x9F\x98\x80 and \xE2\x82\xAC",
      "quote \" backslash \\ slash /",
      "tab\tline\nreturn\r bell\x07 escape\x1B delete\x7F",
      std::string("nul\0inside", 10),
      "stray continuation \x80 here",
      "truncated \xE6\x98",
      "truncated at end \xF0\x9F\x98",
      "overlong \xC0\xAF and \xE0\x80\xAF",
      "surrogate \xED\xA0\x80",
      "past the last code point \xF4\x90\x80\x80 and \xF5\x80\x80\x80",
      "lead without tail \xC3 then ascii",
      "GBK bytes \xB4\xBA\xCC\xEC",
  };
  for (const std::string& text : cases) {
    // Starting from "x" checks that AppendJsonString appends instead of replacing.
    std::string written = "x";
    app::AppendJsonString(written, text);
    // Compact, non-ASCII kept as raw bytes, ill-formed sequences replaced by U+FFFD: the output
    // AppendJsonString must match.
    const std::string expected =
        "x" + nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    EXPECT_EQ(written, expected) << text;
  }
}

}  // namespace
