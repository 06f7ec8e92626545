// The program's command line:
//
//   albumora [OPTIONS]                          the desktop program
//   albumora --help | --version
//   albumora list ACCOUNT [--json] [OPTIONS]    print the account's album table
//   albumora download ACCOUNT ALBUMID... [OPTIONS]
//                                               download albums, progress on the terminal
// OPTIONS: --service URL (both endpoints), --album-list-url URL, --photo-list-url URL,
//          --out DIR, --demo, --max-photo-size BYTES, --min-rate BYTES_PER_SECOND,
//          --request-timeout SECONDS, --skin FILE; download also takes --skip-existing. Each
//          option with a value also takes the form --option=VALUE.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

enum class RunMode { Desktop, List, Download, Help, Version };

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
  // Transfer limits; unset ones keep the HTTP client's defaults.
  std::optional<std::uint64_t> maxPhotoBytes;
  std::optional<long> minBytesPerSecond;
  std::optional<std::chrono::seconds> requestTimeout;
  // A skin file (compressed, or a description with its pictures) the main window wears
  // instead of its stored skin.
  std::optional<std::string> skinFile;
};

// A command line that cannot be run; the program prints the message and where the usage is
// told, and ends with exit code 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// arguments excludes the program name. Throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text, one paragraph, ending in a line break.
std::string usageText();

}  // namespace app
