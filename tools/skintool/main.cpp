// skintool: the skin author's command-line tool.
//
//   skintool pack SKIN.INI -o FILE [--stream ZLIBFILE]
//       builds the package from the description and the BMP pictures beside it and writes a
//       compressed skin file (int32 version, int32 byte count, the zlib stream); --stream also
//       writes the bare zlib stream as a layout stores it.
//   skintool inspect FILE [--stream]
//       loads a compressed skin file (or, with --stream, a bare zlib stream) and prints JSON.
//   skintool lint FILE|SKIN.INI
//       reports what the loader would forgive silently; exits 1 when any finding is an error.
//   skintool render FILE|SKIN.INI -o OUT.png [--inactive] [--width W --height H]
//       draws the program's main window in the skin and writes it as an RGBA PNG.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/gdi/bmp_codec.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_file.h"
#include "skin/data/skin_package.h"
#include "skin/data/skin_values.h"
#include "skin/data/skin_zlib.h"
#include "tools/skintool/skin_lint.h"
#include "tools/skintool/skin_render.h"
#include "tools/skintool/skin_report.h"
#include "tools/skintool/skin_source.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Usage() {
  std::cerr << "usage: skintool pack SKIN.INI -o FILE [--stream ZLIBFILE]\n"
               "       skintool inspect FILE [--stream]\n"
               "       skintool lint FILE|SKIN.INI\n"
               "       skintool render FILE|SKIN.INI -o OUT.png [--inactive] [--width W --height H]\n";
  return 2;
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
  skin::PackSkinFile(source, output,
                     stream.empty() ? std::nullopt : std::optional<std::filesystem::path>(stream));
  return 0;
}

int Inspect(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--stream")) return Usage();
  const bool bare = args.size() == 2;
  skin::TbsCompressedStoredSkin stored;
  std::int32_t version = 0;
  if (bare) {
    stored.CompressedStream = ReadFile(args[0]);
  } else {
    std::vector<std::uint8_t> file = ReadFile(args[0]);
    skin::TbsSkinPackageReader header(file);
    version = header.ReadInt32();
    stored.LoadFromCompressedFile(args[0]);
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
  const std::filesystem::path path = args[0];
  skintool::LintInput input;
  std::vector<skintool::LintFinding> loadFindings;
  if (skin::LooksLikeSkinDescription(path)) {
    std::vector<std::uint8_t> bytes = ReadFile(path);
    input.description.LoadFromText(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    auto load = [&](const std::string& key, const std::string& name) -> std::optional<gdi::Size> {
      if (name.empty()) return std::nullopt;
      try {
        return gdi::readBmpFile(path.parent_path() / name).size();
      } catch (const std::exception& e) {
        loadFindings.push_back({true, "PICTURES", key, "cannot read picture \"" + name + "\": " + e.what()});
        return skintool::kUnreadablePicture;
      }
    };
    input.picture = load("picture", input.description.ReadString("PICTURES", "picture", ""));
    input.mask = load("mask", input.description.ReadString("PICTURES", "mask", ""));
    std::vector<std::string> names = skin::ReadSkinList(input.description, "PICTURES", "activepictures");
    for (std::size_t i = 0; i < names.size(); ++i)
      input.activePictures.push_back(load(std::to_string(i), names[i]));
  } else {
    skin::TbsCompressedStoredSkin stored;
    stored.LoadFromCompressedFile(path);
    if (stored.IsEmpty()) throw std::runtime_error(path.string() + " holds no package of a version up to 3");
    skintool::OpenedPackage package = skintool::SplitPackage(stored.CompressedStream);
    if (package.version > skin::kSkinPackageVersion) {
      throw std::runtime_error("package version " + std::to_string(package.version) + " is above 3");
    }
    input.description.LoadFromText(package.description);
    if (package.picture) input.picture = package.picture->size();
    if (package.mask) input.mask = package.mask->size();
    for (const gdi::Bitmap& b : package.activePictures) input.activePictures.push_back(b.size());
  }
  std::vector<skintool::LintFinding> findings = skintool::LintSkin(input);
  findings.insert(findings.begin(), loadFindings.begin(), loadFindings.end());
  bool anyError = false;
  for (const skintool::LintFinding& f : findings) {
    std::cout << skintool::FormatFinding(f) << "\n";
    anyError = anyError || f.error;
  }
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
    throw std::runtime_error("a window size is a whole number from 1 to 4096, not \"" + text + "\"");
  }
  return value;
}

int Render(const std::vector<std::string>& args) {
  skintool::RenderRequest request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "-o" && hasValue) {
      request.output = args[++i];
    } else if (args[i] == "--inactive") {
      request.inactive = true;
    } else if (args[i] == "--width" && hasValue) {
      request.width = Dimension(args[++i]);
    } else if (args[i] == "--height" && hasValue) {
      request.height = Dimension(args[++i]);
    } else if (request.skin.empty() && !args[i].starts_with("-")) {
      request.skin = args[i];
    } else {
      return Usage();
    }
  }
  if (request.skin.empty() || request.output.empty()) return Usage();
  return skintool::RenderMainWindow(request, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    if (command == "pack") return Pack(args);
    if (command == "inspect") return Inspect(args);
    if (command == "lint") return Lint(args);
    if (command == "render") return Render(args);
  } catch (const std::exception& e) {
    std::cerr << "skintool: " << e.what() << "\n";
    return 1;
  }
  return Usage();
}
