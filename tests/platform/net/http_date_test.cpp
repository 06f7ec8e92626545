// HTTP dates: the three forms a recipient must read, and what is not a date.
#include "platform/net/http_date.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(HttpDate, ReadsTheThreeFormsAndRefusesTheRest) {
  using std::chrono::seconds;
  const struct {
    const char* text;
    long long epochSeconds;  // -1: not a date
  } cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
      {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
      {"Sun Nov  6 08:49:37 1994", 784111777},
      {"wed, 01 may 2024 08:00:00 gmt", 1714550400},
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Mon, 01 Jan 2001 00:00:00 GMT", 978307200},
      {"Monday, 01-Jan-01 00:00:00 GMT", 978307200},
      {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
      {"Fri, 29 Feb 2023 00:00:00 GMT", -1},   // no such day
      {"Sun, 06 Nov 1994 24:00:00 GMT", -1},   // no such hour
      {"Sun, 06 Nov 1994 08:49 GMT", -1},      // seconds missing
      {"Sun, 06 Foo 1994 08:49:37 GMT", -1},   // no such month
      {"Sun, 06 Nov 08:49:37 GMT", -1},        // no year
      {"Sun, 06 Nov 1994 GMT", -1},            // no time
      {"Sun, 06 Nov 1994 08:49:37 GMT 7", -1}, // a word too many
      {"Sun, 06 Nov 1994 08:49:37 CET", -1},   // only GMT (or UTC) is an HTTP date's zone
      {"Fri, 31 Dec 9999 23:59:59 GMT", -1},  // beyond what the clock holds
      {"120", -1},                              // Retry-After's other form is no date
      {"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseHttpDate(c.text);
    if (c.epochSeconds < 0) {
      EXPECT_FALSE(parsed.has_value());
      continue;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(std::chrono::duration_cast<seconds>(parsed->time_since_epoch()), seconds(c.epochSeconds));
  }
}

}  // namespace
}  // namespace net
