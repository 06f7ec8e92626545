// The program's command line:
//
//   albumora [OPTIONS]                          the desktop program
//   albumora [OPTIONS] FILE.skn                 the desktop program wearing that skin (--skin)
//   albumora --help | /? | --version
//   albumora list ACCOUNT [--json] [OPTIONS]    print the account's album table
//   albumora download ACCOUNT ALBUMID... [OPTIONS]
//                                               download albums, progress on the terminal
//   albumora verify ACCOUNT [ALBUMID...] [--json] [--out DIR]
//                                               check stored albums against their records, offline
// OPTIONS: --service URL (both endpoints), --album-list-url URL, --photo-list-url URL,
//          --out DIR, --demo, --max-photo-size BYTES, --min-rate BYTES_PER_SECOND,
//          --request-timeout SECONDS, --skin FILE, --scale F, --demo-faults RATE, --demo-seed N; download
//          also takes --skip-existing, --retries N, --parallel N, --mtime capture|service and
//          --json (a summary of each album as JSON). Each option with a value
//          also takes the form --option=VALUE.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

enum class RunMode { Desktop, List, Download, Verify, Help, Version };

struct CommandLine {
  RunMode mode = RunMode::Desktop;
  std::string account;
  std::vector<std::string> albumIds;
  bool json = false;
  std::optional<std::string> service;
  std::optional<std::string> albumListUrl;
  std::optional<std::string> photoListUrl;
  std::optional<std::string> outDir;
  bool demo = false;
  bool skipExisting = false;
  // The modification time stored photos get: when taken (EXIF), else the service's.
  bool captureTimes = false;
  bool modificationTimeGiven = false;
  // Transfer limits; unset ones keep the HTTP client's defaults.
  std::optional<std::uint64_t> maxPhotoBytes;
  std::optional<long> minBytesPerSecond;
  std::optional<std::chrono::seconds> requestTimeout;
  // A skin file (compressed, or a description with its pictures) the main window wears
  // instead of its stored skin.
  std::optional<std::string> skinFile;
  // The desktop program wears no skin and draws in high-contrast system colours, whatever the
  // system's own setting says.
  bool highContrast = false;
  // The windows' pixel density (96 times the --scale factor); unset: ALBUMORA_SCALE, else the
  // display's own.
  std::optional<int> dpi;
  // Further attempts for a photo that fails in passing, and the most photos in flight at once;
  // unset ones keep the download's defaults.
  std::optional<int> retries;
  std::optional<int> parallel;
  // The share of photo requests the demo service answers with a fault, and the seed that
  // picks them; unset ones come from ALBUMORA_DEMO_FAULTS and ALBUMORA_DEMO_SEED.
  std::optional<double> demoFaultRate;
  std::optional<std::uint64_t> demoFaultSeed;
};

// The most retries and photos at once the command line accepts.
inline constexpr int kMostRetries = 100;
inline constexpr int kMostParallel = 64;

// A command line that cannot be run; the program prints the message and where the usage is
// told, and ends with exit code 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// arguments excludes the program name. Throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Fills the demo fault settings that the command line left unset from the environment
// (ALBUMORA_DEMO_FAULTS, ALBUMORA_DEMO_SEED). Throws UsageError for a value that is not one.
void takeDemoFaultsFromEnvironment(CommandLine& line);

// Fills the density the command line left unset from ALBUMORA_SCALE. Throws UsageError for a
// value that is not a factor.
void takeScaleFromEnvironment(CommandLine& line);

// A scale factor from 1 to 3 in quarter steps ("1.5"), as a DPI; name is what the value was
// given as, for the message. Throws UsageError.
int parseScale(const std::string& name, const std::string& text);

// A share of requests: a fraction from 0 to 1 ("0.1") or a percentage ("10%"). name is what
// the value was given as, for the message; throws UsageError.
double parseFaultRate(const std::string& name, const std::string& text);

// The usage text, one paragraph, ending in a line break.
std::string usageText();

}  // namespace app
