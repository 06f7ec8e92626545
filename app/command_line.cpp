/*
 * Turns the program's argument list into a CommandLine. Options are recognised wherever they
 * appear among the other arguments, and the remaining words pick a mode (desktop, list, download
 * or verify) along with its account and album ids. Options that belong to a different mode are
 * rejected, and every problem is thrown as a UsageError whose message names the option or word at
 * fault. Small helpers parse whole numbers with size suffixes, fault shares, scale factors and
 * skin file names. The two environment readers only fill settings the command line left unset, so
 * they must run after parseCommandLine.
 */
#include "app/command_line.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/user/dpi.h"

namespace app {
namespace {

// A lone "-" is too short to be an option, so it is kept as a word.
bool isOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

// index refers to the parser's own loop counter, so taking a value from the following argument
// also moves the loop past that argument.
struct OptionReader {
  const std::vector<std::string>& arguments;
  std::size_t& index;

  // The value of a value option: "--name=VALUE" or "--name VALUE".
  std::string value(std::string_view name, std::string_view argument) const {
    // Only reached after matches(), so argument begins with name. A '=' right after the name means
    // an inline value: "--out=dir" gives "dir", while "--out=" is rejected as empty.
    if (argument.size() > name.size() && argument[name.size()] == '=') {
      std::string result(argument.substr(name.size() + 1));
      if (result.empty()) throw UsageError(std::string(name) + " needs a value");
      return result;
    }
    // The next argument is taken as it stands, even if it starts with '-': "--out --json" sets the
    // folder to "--json".
    if (index + 1 >= arguments.size()) throw UsageError(std::string(name) + " needs a value");
    return arguments[++index];
  }
};

// A whole number of at least minimum, with an optional K, M or G (times 1024, 1024², 1024³)
// when suffixes is set.
std::uint64_t number(std::string_view name, const std::string& text, std::uint64_t minimum, bool suffixes = false) {
  std::uint64_t value = 0;
  std::size_t at = 0;
  // The 2^50 limit is checked after each digit, so value never passes 2^50 × 10 + 9 before the
  // throw and cannot wrap around a uint64 while digits are read.
  constexpr std::uint64_t kMost = std::uint64_t(1) << 50;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + std::uint64_t(text[at] - '0');
    if (value > kMost) throw UsageError(std::string(name) + " is too large: " + text);
  }
  std::uint64_t unit = 1;
  // A suffix counts only as the single last character. "256M" gives 256 × 2^20 = 268435456, while
  // "1.5M" stops reading at '.' and then fails the check below.
  if (suffixes && at + 1 == text.size()) {
    switch (text[at]) {
      case 'K': case 'k': unit = std::uint64_t(1) << 10, ++at; break;
      case 'M': case 'm': unit = std::uint64_t(1) << 20, ++at; break;
      case 'G': case 'g': unit = std::uint64_t(1) << 30, ++at; break;
      default: break;
    }
  }
  // at == 0 means no leading digit at all: empty text, a sign as in "-1" or "+1", or a suffix on
  // its own.
  if (at == 0 || at != text.size()) throw UsageError(std::string(name) + " takes a whole number, not " + text);
  if (value * unit < minimum) throw UsageError(std::string(name) + " must be at least " + std::to_string(minimum));
  return value * unit;
}

// number(), and at most maximum.
int boundedNumber(std::string_view name, const std::string& text, int minimum, int maximum) {
  // Callers set the limits: --retries allows 0 to kMostRetries and --parallel 1 to kMostParallel.
  // The final cast to int is in range because value has been checked against maximum.
  const std::uint64_t value = number(name, text, std::uint64_t(minimum));
  if (value > std::uint64_t(maximum)) throw UsageError(std::string(name) + " must be at most " + std::to_string(maximum));
  return int(value);
}

// A name ending in ".skn", in any case (Windows' names are case-blind).
bool isSkinFileName(std::string_view word) {
  constexpr std::string_view kExtension = ".skn";
  // ".skn" on its own has no name before the extension and is not taken as a skin file.
  if (word.size() <= kExtension.size()) return false;
  const std::string_view tail = word.substr(word.size() - kExtension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values other than EOF.
    if (std::tolower(static_cast<unsigned char>(tail[i])) != kExtension[i]) return false;
  }
  return true;
}

// The '=' must come directly after the name, so a longer argument that only shares the prefix,
// such as "--service-x", is not taken for "--service" and ends in the unknown-option error.
bool matches(std::string_view argument, std::string_view name) {
  return argument == name || (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=');
}

}  // namespace

// Options and words may come in any order. Words are only collected here and interpreted after the
// loop, once every option is known.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Rebuilt for each argument around the shared i, so a value read from the next argument is
    // skipped by the loop's ++i.
    OptionReader reader{arguments, i};
    // Everything after "--" becomes a word even if it starts with '-', which lets an album id such
    // as "-x" through.
    if (argument == "--") {
      words.insert(words.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
      break;
    }
    // Help and version return at once and skip the word and combination checks below. An unknown
    // or malformed option earlier in the list still throws first.
    if (argument == "--help" || argument == "-h" || argument == "/?") {  // "/?": as Windows programs ask
      line.mode = RunMode::Help;
      return line;
    } else if (!isOption(argument)) {
      words.emplace_back(argument);
    } else if (argument == "--version") {
      line.mode = RunMode::Version;
      return line;
    } else if (argument == "--json") {
      line.json = true;
    } else if (argument == "--demo") {
      line.demo = true;
    } else if (argument == "--high-contrast") {
      line.highContrast = true;
    } else if (argument == "--skip-existing") {
      line.skipExisting = true;
    } else if (matches(argument, "--mtime")) {
      const std::string value = reader.value("--mtime", argument);
      if (value != "capture" && value != "service") throw UsageError("--mtime takes capture or service, not " + value);
      // Any other value throws. modificationTimeGiven records that the option appeared at all, so
      // the download-only check below also catches "--mtime service", which leaves captureTimes
      // false as if it were absent.
      line.captureTimes = value == "capture";
      line.modificationTimeGiven = true;
    } else if (matches(argument, "--max-photo-size")) {
      // Only --max-photo-size and --min-rate accept K, M or G; --request-timeout and --demo-seed
      // take plain digits.
      line.maxPhotoBytes = number("--max-photo-size", reader.value("--max-photo-size", argument), 1, true);
    } else if (matches(argument, "--min-rate")) {
      line.minBytesPerSecond = long(number("--min-rate", reader.value("--min-rate", argument), 1, true));
    } else if (matches(argument, "--request-timeout")) {
      line.requestTimeout = std::chrono::seconds(number("--request-timeout", reader.value("--request-timeout", argument), 1));
    } else if (matches(argument, "--retries")) {
      line.retries = boundedNumber("--retries", reader.value("--retries", argument), 0, kMostRetries);
    } else if (matches(argument, "--parallel")) {
      line.parallel = boundedNumber("--parallel", reader.value("--parallel", argument), 1, kMostParallel);
    } else if (matches(argument, "--demo-faults")) {
      line.demoFaultRate = parseFaultRate("--demo-faults", reader.value("--demo-faults", argument));
    } else if (matches(argument, "--demo-seed")) {
      line.demoFaultSeed = number("--demo-seed", reader.value("--demo-seed", argument), 0);
    } else if (matches(argument, "--service")) {
      line.service = reader.value("--service", argument);
    } else if (matches(argument, "--album-list-url")) {
      line.albumListUrl = reader.value("--album-list-url", argument);
    } else if (matches(argument, "--photo-list-url")) {
      line.photoListUrl = reader.value("--photo-list-url", argument);
    } else if (matches(argument, "--out")) {
      line.outDir = reader.value("--out", argument);
    } else if (matches(argument, "--skin")) {
      line.skinFile = reader.value("--skin", argument);
    } else if (matches(argument, "--scale")) {
      line.dpi = parseScale("--scale", reader.value("--scale", argument));
    } else {
      throw UsageError("unknown option " + std::string(argument));
    }
  }

  // The swap happens only when the skin file is the sole word. "list a.skn" keeps it as the
  // account, and a second skin from --skin is refused rather than silently replaced.
  if (words.size() == 1 && isSkinFileName(words[0])) {
    // A skin file as the only word: dropped on the program, or opened through the file type's
    // association. The desktop program wears it as --skin would.
    if (line.skinFile) throw UsageError("two skin files: " + *line.skinFile + " and " + words[0]);
    line.skinFile = words[0];
    words.clear();
  }
  // With no words the desktop program runs. That includes a lone .skn word, which was cleared
  // above.
  if (words.empty()) {
    line.mode = RunMode::Desktop;
  } else if (words[0] == "list") {
    line.mode = RunMode::List;
    // "list ACCOUNT" is exactly two words.
    if (words.size() != 2) throw UsageError("list takes exactly one ACCOUNT");
    line.account = words[1];
    if (line.account.empty()) throw UsageError("the ACCOUNT must not be empty");
  } else if (words[0] == "download") {
    line.mode = RunMode::Download;
    if (words.size() < 3) throw UsageError("download takes an ACCOUNT and at least one ALBUMID");
    line.account = words[1];
    if (line.account.empty()) throw UsageError("the ACCOUNT must not be empty");
    // Every word after the account is an album id, copied unchanged.
    line.albumIds.assign(words.begin() + 2, words.end());
  } else if (words[0] == "verify") {
    line.mode = RunMode::Verify;
    if (words.size() < 2) throw UsageError("verify takes an ACCOUNT");
    line.account = words[1];
    if (line.account.empty()) throw UsageError("the ACCOUNT must not be empty");
    // Album ids are optional here, so "verify ACCOUNT" leaves albumIds empty.
    line.albumIds.assign(words.begin() + 2, words.end());
  } else {
    throw UsageError("unknown command " + words[0]);
  }
  // The mode was unknown while options were read, so each mode-specific option is checked against
  // it only now.
  if (line.json && line.mode == RunMode::Desktop) throw UsageError("--json belongs to the list, download and verify commands");
  if (line.modificationTimeGiven && line.mode != RunMode::Download) throw UsageError("--mtime belongs to the download command");
  if (line.highContrast && line.mode != RunMode::Desktop) throw UsageError("--high-contrast belongs to the desktop program");
  if (line.skipExisting && line.mode != RunMode::Download) throw UsageError("--skip-existing belongs to the download command");
  if (line.retries && line.mode != RunMode::Download) throw UsageError("--retries belongs to the download command");
  if (line.parallel && line.mode != RunMode::Download) throw UsageError("--parallel belongs to the download command");
  // When both fault options are given without --demo, the message names --demo-faults.
  if ((line.demoFaultRate || line.demoFaultSeed) && !line.demo) {
    throw UsageError(std::string(line.demoFaultRate ? "--demo-faults" : "--demo-seed") + " belongs to --demo");
  }
  if (line.demo && (line.service || line.albumListUrl || line.photoListUrl)) {
    throw UsageError("--demo sets the endpoints itself; it cannot be combined with endpoint options");
  }
  return line;
}

// "10%" strips the sign to give "10", then 10 / 100 = 0.1. "0.1" is taken as it stands.
double parseFaultRate(const std::string& name, const std::string& text) {
  const bool percent = !text.empty() && text.back() == '%';
  const std::string digits = percent ? text.substr(0, text.size() - 1) : text;
  // Digits with at most one point, nothing else: no sign, exponent, blank or "nan".
  const bool wellFormed = !digits.empty() && digits.find_first_not_of("0123456789.") == std::string::npos &&
                          digits.find('.') == digits.rfind('.') && digits != ".";
  if (!wellFormed) throw UsageError(name + " takes a share such as 0.1 or 10%, not " + text);
  const double value = std::stod(digits) / (percent ? 100.0 : 1.0);
  // No lower bound is needed because a sign can never pass the well-formed check, so the value is
  // at least 0.
  if (value > 1.0) throw UsageError(name + " must be at most 1 (100%)");
  return value;
}

int parseScale(const std::string& name, const std::string& text) {
  // name only labels the error, so the same message serves both --scale and ALBUMORA_SCALE. An
  // empty result from DpiOfFactorText becomes a UsageError.
  const std::optional<int> dpi = user::DpiOfFactorText(text);
  if (!dpi) throw UsageError(name + " takes a factor from 1 to 3 in steps of 0.25 (such as 1.5 or 2), not " + text);
  return *dpi;
}

void takeScaleFromEnvironment(CommandLine& line) {
  // A --scale from the command line wins, and an unset or empty variable is ignored. The call must
  // come after parseCommandLine, or the variable would be overwritten or would hide the option.
  if (const char* scale = std::getenv("ALBUMORA_SCALE"); scale != nullptr && *scale != '\0' && !line.dpi) {
    line.dpi = parseScale("ALBUMORA_SCALE", scale);
  }
}

void takeDemoFaultsFromEnvironment(CommandLine& line) {
  // These values arrive after parseCommandLine's checks have run, so its rule tying the fault
  // options to --demo does not apply to them. An empty variable is ignored, as for the scale.
  if (const char* rate = std::getenv("ALBUMORA_DEMO_FAULTS"); rate != nullptr && *rate != '\0' && !line.demoFaultRate) {
    line.demoFaultRate = parseFaultRate("ALBUMORA_DEMO_FAULTS", rate);
  }
  if (const char* seed = std::getenv("ALBUMORA_DEMO_SEED"); seed != nullptr && *seed != '\0' && !line.demoFaultSeed) {
    line.demoFaultSeed = number("ALBUMORA_DEMO_SEED", seed, 0);
  }
}

std::string usageText() {
  // The "(download)" and "(desktop program)" markers match the mode checks in parseCommandLine,
  // and the two should be changed together.
  return "usage: albumora [OPTIONS]                         the desktop program\n"
         "       albumora [OPTIONS] FILE.skn                the desktop program wearing that skin\n"
         "       albumora --help | /? | --version\n"
         "       albumora list ACCOUNT [--json] [OPTIONS]   print the account's albums\n"
         "       albumora download ACCOUNT ALBUMID... [--json] [OPTIONS]\n"
         "                                                  download albums, or bring them up to date\n"
         "       albumora verify ACCOUNT [ALBUMID...] [--json] [--out DIR]\n"
         "                                                  check stored albums offline against records\n"
         "options:\n"
         "  --service URL         base URL of both the album-list and the photo-list endpoint\n"
         "  --album-list-url URL  base URL of the album-list endpoint\n"
         "  --photo-list-url URL  base URL of the photo-list endpoint\n"
         "  --out DIR             put the account folders in DIR (default: beside the program)\n"
         "  --demo                start the built-in demo photo service and use it\n"
         "  --demo-faults RATE    the demo service fails this share of photo requests (0.1 or 10%)\n"
         "                        with 503, 429, a reset or a cut-short body\n"
         "  --demo-seed N         the seed that picks the demo service's faults (default 1)\n"
         "  --skip-existing       (download) leave photos whose files are there already, in album\n"
         "                        folders without a record\n"
         "  --mtime capture|service  (download) date stored photos by when they were taken (EXIF)\n"
         "                        or by the service's time (default)\n"
         "  --retries N           (download) try a photo that fails in passing up to N more times\n"
         "                        (default 3; 0 turns retrying off)\n"
         "  --parallel N          (download) at most N photos in flight at once (default 4; 1: one\n"
         "                        after the other)\n"
         "  --max-photo-size N    fail a photo larger than N bytes (K, M, G allowed; default 256M)\n"
         "  --min-rate N          give up a transfer slower than N bytes/s for 30 s (default 1K)\n"
         "  --request-timeout S   give up a request after S seconds (default 600)\n"
         "  --skin FILE           wear the skin in FILE (compressed, or skin.ini with its pictures);\n"
         "                        the desktop program reloads it whenever it changes on disk\n"
         "  --scale F             draw the windows F times larger, sharp (1 to 3 in steps of 0.25;\n"
         "                        default: ALBUMORA_SCALE, else the display's density)\n"
         "  --high-contrast       (desktop program) no skin: the plain look in high-contrast colours\n"
         "an ALBUMID may be given as list prints it, escapes and all\n"
         "exit codes: 0 done, 1 a photo failed, 2 usage error, unknown album, or an output or\n"
         "            account folder that cannot be written,\n"
         "            3 a query failed, 4 the album folder took no more files (disk full, read-only),\n"
         "            5 verify found problems, 6 verify found no record,\n"
         "            130 ended by SIGINT, 143 ended by SIGTERM\n";
}

}  // namespace app
