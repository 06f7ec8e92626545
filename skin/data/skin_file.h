// Skin files as skin authors hand them over: a compressed skin file (int32 version, int32 byte
// count, the zlib stream), or a skin description with the BMP pictures it names beside it.
// Used by the program's --skin option and by the skin tool.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "skin/data/skin_package.h"

namespace skin {

// A skin file that cannot be used; the message says why.
class ESkinFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the file reads as a skin description rather than a compressed skin file (which
// starts with a small little-endian version: bytes 1 to 3 are zero).
bool LooksLikeSkinDescription(const std::filesystem::path& path);

// The files the skin is made of: a compressed skin file alone; a description and every
// picture its [PICTURES] section names, beside it.
std::vector<std::filesystem::path> SkinFileParts(const std::filesystem::path& path);

// Fills store from the skin file (a description is packed as `LoadFromSkinFile` does) and
// checks that the package loads, without telling any form. Throws ESkinFileError with the
// reason; store is left as it was then.
void ReadSkinFile(TbsCompressedStoredSkin& store, const std::filesystem::path& path);

// Packs a description and its pictures into a compressed skin file and, when streamFile is
// given, also writes the bare zlib stream as a layout stores it. A skin that does not load is
// not written; the files appear whole or not at all. Throws ESkinFileError.
void PackSkinFile(const std::filesystem::path& description, const std::filesystem::path& output,
                  const std::optional<std::filesystem::path>& streamFile = std::nullopt);

}  // namespace skin
