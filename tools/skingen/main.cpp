// skingen: draws the pictures of a shipped skin from its description in a theme, writes them
// with the description into an output folder, and can pack that folder into a skin package.
//
//   skingen SKIN.INI OUTDIR [--theme NAME] [-o FILE [--stream ZLIBFILE] [--art-apart ZLIBFILE ARTFILE]]
//
// NAME is "default" (the default) or "dark". -o packs the folder as `skintool pack` does.
// --art-apart also writes the stream without its native art and the art alone, as a layout
// stores a skin whose art the program keeps as a resource of its own (NativeArtResource). A
// picture the description also names as "<key>@2x" (or "@3x") is drawn again at that scale,
// every length doubled (tripled), as the picture's native art.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/bmp_codec.h"
#include "platform/system/program_start.h"
#include "platform/system/utf8_path.h"
#include "skin/data/skin_description.h"
#include "skin/data/skin_file.h"
#include "skin/data/skin_values.h"
#include "tools/skingen/skin_painters.h"
#include "tools/skingen/skin_themes.h"

namespace {

int Usage() {
  std::cerr << "usage: skingen SKIN.INI OUTDIR [--theme NAME] [-o FILE [--stream ZLIBFILE] [--art-apart ZLIBFILE "
               "ARTFILE]]\n";
  return 2;
}

void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + sys::utf8FromPath(path));
}

}  // namespace

int main(int rawCount, char** rawArguments) {
  // The arguments as UTF-8 on every system (file names of any language).
  sys::ProgramStart start = sys::startProgram(rawCount, rawArguments);
  std::vector<char*> pointers = start.argv();
  const int argc = static_cast<int>(start.arguments.size());
  char** argv = pointers.data();
  std::vector<std::string> words;
  std::string theme = "default";
  std::optional<std::filesystem::path> packed, stream, apartStream, apartArt;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--theme" && hasValue) {
      theme = argv[++i];
    } else if (argument == "-o" && hasValue) {
      packed = argv[++i];
    } else if (argument == "--stream" && hasValue) {
      stream = argv[++i];
    } else if (argument == "--art-apart" && i + 2 < argc) {
      apartStream = argv[++i];
      apartArt = argv[++i];
    } else if (!argument.starts_with("-")) {
      words.push_back(argument);
    } else {
      return Usage();
    }
  }
  if (words.size() != 2 || ((stream || apartStream) && !packed)) return Usage();
  try {
    const std::filesystem::path source = words[0];
    const std::filesystem::path out = words[1];
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + sys::utf8FromPath(source));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    skin::TbsSkinDescription description(text);
    const skingen::Theme& look = skingen::FindTheme(theme);
    skingen::SkinPictures pictures = skingen::PaintSkin(description, look);

    std::filesystem::create_directories(out);
    auto write = [&](const gdi::Bitmap& picture, const std::string& name) {
      if (name.empty()) throw std::runtime_error("a picture has no file name in [PICTURES]");
      WriteBytes(out / name, gdi::writeBmp(picture));
    };
    write(pictures.frame, description.ReadString("PICTURES", "picture", ""));
    write(pictures.mask, description.ReadString("PICTURES", "mask", ""));
    std::vector<std::string> names = skin::ReadSkinList(description, "PICTURES", "activepictures");
    if (names.size() != pictures.active.size()) {
      throw std::runtime_error("[PICTURES] must list the theme's " + std::to_string(pictures.active.size()) +
                               " further pictures");
    }
    for (std::size_t i = 0; i < names.size(); ++i) write(pictures.active[i], names[i]);
    for (int scale : {2, 3}) {
      const std::string suffix = "@" + std::to_string(scale) + "x";
      auto artName = [&](const std::string& key) { return description.ReadString("PICTURES", key + suffix, ""); };
      bool any = !artName("picture").empty() || !artName("mask").empty();
      for (std::size_t i = 0; i < names.size(); ++i) any = any || !artName(std::to_string(i)).empty();
      if (!any) continue;
      const skingen::SkinPictures drawn = skingen::PaintSkin(description, look, scale);
      if (!artName("picture").empty()) write(drawn.frame, artName("picture"));
      if (!artName("mask").empty()) write(drawn.mask, artName("mask"));
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (!artName(std::to_string(i)).empty()) write(drawn.active[i], artName(std::to_string(i)));
      }
    }
    // Removed first: the Windows build's copy_file does not overwrite an existing file even
    // when asked to.
    std::filesystem::remove(out / "skin.ini");
    std::filesystem::copy_file(source, out / "skin.ini");
    if (packed) skin::PackSkinFile(out / "skin.ini", *packed, stream);
    if (apartStream) {
      skin::TbsCompressedStoredSkin store;
      skin::ReadSkinFile(store, *packed);
      const std::vector<std::uint8_t> art = store.TakeNativeArt();
      if (art.empty()) throw std::runtime_error("--art-apart: the skin has no native art");
      WriteBytes(*apartStream, store.CompressedStream);
      WriteBytes(*apartArt, art);
    }
  } catch (const std::exception& e) {
    std::cerr << "skingen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
