// skintool: the skin author's command-line tool.
//
//   skintool pack SKIN.INI -o FILE [--stream ZLIBFILE]
//       builds the package from the description and the BMP pictures beside it and writes a
//       compressed skin file (int32 version, int32 byte count, the zlib stream); --stream also
//       writes the bare zlib stream as a layout stores it.
//   skintool inspect FILE|SKIN.INI [--stream]
//       loads a compressed skin file, a description with its pictures (or, with --stream, a
//       bare zlib stream) and prints JSON; a file that is no skin fails.
//   skintool pack refuses a skin that does not load, naming the key and value that stop it.
//   skintool lint FILE|SKIN.INI
//       reports what the loader would forgive silently; exits 1 when any finding is an error.
//   skintool render FILE|SKIN.INI -o OUT.png [--inactive] [--width W --height H] [--scale F]
//       draws the program's main window in the skin and writes it as an RGBA PNG; --scale draws
//       it F times larger (1 to 3 in steps of 0.25), sizes being given at 1x.
//   skintool --help | --version
// A usage error (unknown command, missing or malformed argument) says what was wrong, prints
// the usage and exits 2; a skin that fails exits 1.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/gdi/bmp_codec.h"
#include "platform/system/program_start.h"
#include "platform/system/utf8_path.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_file.h"
#include "skin/data/skin_package.h"
#include "skin/data/skin_values.h"
#include "skin/data/skin_zlib.h"
#include "tools/skintool/skin_lint.h"
#include "tools/skintool/skin_render.h"
#include "platform/user/dpi.h"
#include "tools/skintool/skin_report.h"
#include "tools/skintool/skin_source.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + sys::utf8FromPath(path));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* kUsage =
    "usage: skintool pack SKIN.INI -o FILE [--stream ZLIBFILE]\n"
    "       skintool inspect FILE|SKIN.INI [--stream]\n"
    "       skintool lint FILE|SKIN.INI\n"
    "       skintool render FILE|SKIN.INI -o OUT.png [--inactive] [--width W --height H] [--scale F]\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

// An argument that is not what the command takes; the message says which.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void PrintFindings(const std::vector<skintool::LintFinding>& findings, std::ostream& out) {
  for (const skintool::LintFinding& f : findings) out << skintool::FormatFinding(f) << "\n";
}

int Pack(const std::vector<std::string>& args) {
  std::string source, output, stream;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (args[i] == "--stream" && i + 1 < args.size()) {
      stream = args[++i];
    } else if (source.empty()) {
      source = args[i];
    } else {
      return Usage();
    }
  }
  if (source.empty() || output.empty()) return Usage();
  // What keeps the skin from loading, told as lint tells it (key and value), and nothing written.
  std::vector<skintool::LintFinding> stoppers;
  for (skintool::LintFinding& f : skintool::LintSkinFile(sys::pathFromUtf8(source))) {
    if (f.stopsLoad) stoppers.push_back(std::move(f));
  }
  if (!stoppers.empty()) {
    PrintFindings(stoppers, std::cerr);
    std::cerr << "skintool: " << source << " does not load; nothing is written\n";
    return 1;
  }
  skin::PackSkinFile(sys::pathFromUtf8(source), sys::pathFromUtf8(output),
                     stream.empty() ? std::nullopt : std::optional<std::filesystem::path>(sys::pathFromUtf8(stream)));
  return 0;
}

// A compressed skin file holds an int32 version, an int32 byte count and exactly that many bytes
// of zlib stream. Returns the version; throws when the file is not of that form.
std::int32_t CompressedSkinVersion(const std::filesystem::path& path, const std::vector<std::uint8_t>& file) {
  auto int32At = [&](std::size_t at) {
    return std::int32_t(std::uint32_t(file[at]) | std::uint32_t(file[at + 1]) << 8 | std::uint32_t(file[at + 2]) << 16 |
                        std::uint32_t(file[at + 3]) << 24);
  };
  const bool sized = file.size() >= 10 && int32At(4) >= 2 && std::size_t(int32At(4)) == file.size() - 8;
  // The zlib header: deflate, and the check bits that make its two bytes a multiple of 31.
  const bool zlib = sized && (file[8] & 0x0F) == 8 && (std::uint32_t(file[8]) << 8 | file[9]) % 31 == 0;
  if (!zlib) {
    throw std::runtime_error(sys::utf8FromPath(path) +
                             " is not a skin: neither a skin description nor a compressed skin file (int32 "
                             "version, int32 byte count, that many bytes of zlib stream)");
  }
  return int32At(0);
}

int Inspect(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--stream")) return Usage();
  const bool bare = args.size() == 2;
  const std::filesystem::path path = sys::pathFromUtf8(args[0]);
  skin::TbsCompressedStoredSkin stored;
  std::int32_t version = 0;
  if (bare) {
    stored.CompressedStream = ReadFile(path);
  } else if (skin::LooksLikeSkinDescription(path)) {
    // A description with its pictures is packed as `pack` would; anything else fails here.
    skin::ReadSkinFile(stored, path);
  } else {
    version = CompressedSkinVersion(path, ReadFile(path));
    // A later version is a skin this loader leaves empty, as the program would.
    if (version <= skin::kSkinPackageVersion) stored.LoadFromCompressedFile(path);
  }
  if (!stored.IsEmpty()) {
    std::vector<std::uint8_t> package;
    stored.DecompressTo(package);
    version = skin::TbsSkinPackageReader(package).ReadInt32();
  }
  skin::TbsSkinData data;
  data.LoadStoredSkin(stored);
  std::cout << skintool::InspectSkin(data, version)
                   .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << "\n";
  return 0;
}

int Lint(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage();
  const std::vector<skintool::LintFinding> findings = skintool::LintSkinFile(sys::pathFromUtf8(args[0]));
  PrintFindings(findings, std::cout);
  const bool anyError =
      std::any_of(findings.begin(), findings.end(), [](const skintool::LintFinding& f) { return f.error; });
  return anyError ? 1 : 0;
}

// A window size: a whole number from 1 to 4096.
int Dimension(const std::string& text) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || used == 0 || value < 1 || value > 4096) {
    throw UsageError("a window size is a whole number from 1 to 4096, not \"" + text + "\"");
  }
  return value;
}

int Render(const std::vector<std::string>& args) {
  skintool::RenderRequest request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "-o" && hasValue) {
      request.output = sys::pathFromUtf8(args[++i]);
    } else if (args[i] == "--inactive") {
      request.inactive = true;
    } else if (args[i] == "--width" && hasValue) {
      request.width = Dimension(args[++i]);
    } else if (args[i] == "--height" && hasValue) {
      request.height = Dimension(args[++i]);
    } else if (args[i] == "--scale" && hasValue) {
      const std::optional<int> dpi = user::DpiOfFactorText(args[++i]);
      if (!dpi) throw UsageError("a scale is a factor from 1 to 3 in steps of 0.25, not \"" + args[i] + "\"");
      request.dpi = *dpi;
    } else if (request.skin.empty() && !args[i].starts_with("-")) {
      request.skin = sys::pathFromUtf8(args[i]);
    } else {
      return Usage();
    }
  }
  if (request.skin.empty() || request.output.empty()) return Usage();
  return skintool::RenderMainWindow(request, std::cerr);
}

}  // namespace

int main(int rawCount, char** rawArguments) {
  // The arguments as UTF-8 on every system (skin folders and files of any language).
  const sys::ProgramStart start = sys::startProgram(rawCount, rawArguments);
  if (start.arguments.size() < 2) {
    std::cerr << "skintool: no command given\n";
    return Usage();
  }
  const std::string& command = start.arguments[1];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "--version") {
    std::cout << "skintool " ALBUMORA_VERSION "\n";
    return 0;
  }
  const std::vector<std::string> args(start.arguments.begin() + 2, start.arguments.end());
  try {
    if (command == "pack") return Pack(args);
    if (command == "inspect") return Inspect(args);
    if (command == "lint") return Lint(args);
    if (command == "render") return Render(args);
  } catch (const UsageError& e) {
    std::cerr << "skintool: " << e.what() << "\n";
    return Usage();
  } catch (const std::exception& e) {
    std::cerr << "skintool: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "skintool: unknown command \"" << command << "\" (pack, inspect, lint or render)\n";
  return Usage();
}
