// The shipped default skin, whose compressed stream the build writes beside the benchmarks
// (<build>/skins/default.zlib; ALBUMORA_DEFAULT_SKIN_STREAM names another file).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "skin/data/skin_package.h"

namespace bench {

inline std::vector<std::uint8_t> ShippedSkinStream() {
  std::filesystem::path path;
  if (const char* env = std::getenv("ALBUMORA_DEFAULT_SKIN_STREAM")) {
    path = env;
  } else {
    path = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "skins" / "default.zlib";
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no shipped skin at " + path.string() + " (build albumora_default_skin)");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped skin's store, read once.
inline const skin::TbsCompressedStoredSkin& ShippedStoredSkin() {
  static const skin::TbsCompressedStoredSkin* stored = [] {
    auto* s = new skin::TbsCompressedStoredSkin;
    s->CompressedStream = ShippedSkinStream();
    return s;
  }();
  return *stored;
}

}  // namespace bench
