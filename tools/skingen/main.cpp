// skingen: draws the pictures of the default skin from its description and writes them, with
// the description, into an output folder that `skintool pack` turns into a skin package.
//
//   skingen SKIN.INI OUTDIR
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/gdi/bmp_codec.h"
#include "skin/data/skin_description.h"
#include "skin/data/skin_values.h"
#include "tools/skingen/skin_painters.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: skingen SKIN.INI OUTDIR\n";
    return 2;
  }
  try {
    const std::filesystem::path source = argv[1];
    const std::filesystem::path out = argv[2];
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + source.string());
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    skin::TbsSkinDescription description(text);
    skingen::SkinPictures pictures = skingen::PaintSkin(description);

    std::filesystem::create_directories(out);
    auto write = [&](const gdi::Bitmap& picture, const std::string& name) {
      if (name.empty()) throw std::runtime_error("a picture has no file name in [PICTURES]");
      std::ofstream file(out / name, std::ios::binary | std::ios::trunc);
      std::vector<std::uint8_t> bytes = gdi::writeBmp(picture);
      file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      if (!file) throw std::runtime_error("cannot write " + (out / name).string());
    };
    write(pictures.frame, description.ReadString("PICTURES", "picture", ""));
    write(pictures.mask, description.ReadString("PICTURES", "mask", ""));
    std::vector<std::string> names = skin::ReadSkinList(description, "PICTURES", "activepictures");
    if (names.size() != pictures.active.size()) throw std::runtime_error("[PICTURES] must list 5 active pictures");
    for (std::size_t i = 0; i < names.size(); ++i) write(pictures.active[i], names[i]);
    std::filesystem::copy_file(source, out / "skin.ini", std::filesystem::copy_options::overwrite_existing);
  } catch (const std::exception& e) {
    std::cerr << "skingen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
