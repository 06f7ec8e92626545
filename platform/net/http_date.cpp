/*
 * Reads an HTTP date by cutting the text into words at blanks, tabs, commas and dashes, then
 * sorting each word by its first character. A word that starts with a letter is a month, a weekday
 * or a zone, a word with a colon is the time of day, and a digit run is the day or the year. Each
 * slot is filled at most once, and a word that fits no open slot rejects the whole text, so one
 * loop reads all three forms. Once day, month, year and time are all found, the year is bounded
 * and the calendar date checked before it becomes a system_clock time point.
 */
#include "platform/net/http_date.h"

#include <array>

namespace net {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2199;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is folded, so lowerName must already be lower-case for a match.
bool sameLetters(std::string_view text, std::string_view lowerName) {
  if (text.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lower(text[i]) != lowerName[i]) return false;
  }
  return true;
}

// 1-12 for a month's three-letter name, 0 otherwise.
unsigned monthNumber(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                               "jul", "aug", "sep", "oct", "nov", "dec"};
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    if (sameLetters(word, kMonths[i])) return static_cast<unsigned>(i + 1);
  }
  return 0;
}

bool isWeekday(std::string_view word) {
  static constexpr std::array<std::string_view, 7> kDays = {"monday", "tuesday",  "wednesday", "thursday",
                                                            "friday", "saturday", "sunday"};
  for (std::string_view day : kDays) {
    // The first three letters of each full name are its abbreviation, so both "Sun" and "Sunday"
    // match.
    if (sameLetters(word, day.substr(0, 3)) || sameLetters(word, day)) return true;
  }
  return false;
}

// The value of a run of one to four digits.
std::optional<int> number(std::string_view digits) {
  // At most four digits keeps value at 9999 or below, so the int cannot overflow.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// hh:mm:ss, two digits each.
std::optional<std::chrono::seconds> timeOfDay(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  const auto hours = number(text.substr(0, 2));
  const auto minutes = number(text.substr(3, 2));
  const auto seconds = number(text.substr(6, 2));
  // A seconds value of 60 allows a leap second. It adds one more second, so 23:59:60 rolls into
  // the next day.
  if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 60) return std::nullopt;
  return std::chrono::hours(*hours) + std::chrono::minutes(*minutes) + std::chrono::seconds(*seconds);
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> parseHttpDate(std::string_view text) {
  std::optional<int> day;
  std::optional<int> year;
  unsigned month = 0;
  std::optional<std::chrono::seconds> time;
  bool weekdaySeen = false;
  bool zoneSeen = false;
  // The words between blanks, commas and (in the RFC 850 form) dashes.
  const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '-'; };
  std::size_t at = 0;
  while (at < text.size()) {
    if (separator(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !separator(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    at = end;
    if (isLetter(word.front())) {
      // A second month name fails here and falls through to the weekday and zone tests, which
      // reject it.
      if (const unsigned found = monthNumber(word); found != 0 && month == 0) {
        month = found;
      } else if (isWeekday(word) && !weekdaySeen && month == 0) {
        weekdaySeen = true;
      } else if ((sameLetters(word, "gmt") || sameLetters(word, "utc")) && !zoneSeen && time) {
        zoneSeen = true;
      } else {
        return std::nullopt;
      }
    } else if (word.find(':') != std::string_view::npos) {
      if (time) return std::nullopt;
      time = timeOfDay(word);
      if (!time) return std::nullopt;
    } else {
      const std::optional<int> value = number(word);
      if (!value) return std::nullopt;
      // The first number of one or two digits is the day. In "06-Nov-94" that is 06, and in
      // asctime's "Nov  6" it is 6.
      if (!day && word.size() <= 2) {
        day = value;
      } else if (!year && (word.size() == 4 || (word.size() == 2 && month != 0))) {
        // A two-digit year is taken only once the month is known. 94 gives 1994 and 05 gives 2005.
        // A three-digit number or a third number is rejected.
        year = word.size() == 4 ? *value : (*value >= 70 ? 1900 : 2000) + *value;
      } else {
        return std::nullopt;
      }
    }
  }
  // Weekday and zone are optional, but day, month, year and time are all required.
  if (!day || !year || month == 0 || !time) return std::nullopt;
  // The clock counts nanoseconds and holds about 1678 to 2262; no file is dated outside this.
  if (*year < kFirstYear || *year > kLastYear) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(month),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // This rejects days the calendar lacks, such as 31 Feb, day 0 or day 99.
  if (!date.ok()) return std::nullopt;
  // sys_days is midnight UTC of the date. The time is added as UTC whether or not a zone was
  // given.
  return std::chrono::system_clock::time_point(std::chrono::sys_days(date).time_since_epoch() + *time);
}

}  // namespace net
