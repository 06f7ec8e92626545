// The picture files a skin description names. A picture is a regular file inside the
// description's folder or below it: a relative name without "..", which no link leads out of.
// It is opened without waiting and read no further than its BMP header justifies, so a name
// such as /dev/zero, a named pipe or ../../secret fails at once, naming the key and the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gdi/bmp_codec.h"

namespace skin {

// A picture file that cannot be used. what(): `[PICTURES] key: picture "name": reason`.
class ESkinPictureError : public std::runtime_error {
 public:
  ESkinPictureError(const std::string& key, const std::string& name, const std::string& reason);
  const std::string& Key() const { return key_; }
  const std::string& Name() const { return name_; }
  // The reason alone, without key and name.
  const std::string& Reason() const { return reason_; }

 private:
  std::string key_, name_, reason_;
};

// Where the picture named under key lies: folder / name, when name stays inside folder.
// Throws ESkinPictureError otherwise.
std::filesystem::path SkinPicturePath(const std::filesystem::path& folder, const std::string& key,
                                      const std::string& name);

// One picture file, read and checked whole with the package's limits (gdi::checkBmp), not
// decoded. Throws ESkinPictureError.
struct SkinPictureFile {
  std::vector<std::uint8_t> bytes;
  gdi::BmpHeader header;
};
SkinPictureFile ReadSkinPictureFile(const std::filesystem::path& folder, const std::string& key,
                                    const std::string& name);

// The longest skin description read.
inline constexpr std::size_t kMaxSkinDescriptionBytes = std::size_t(16) << 20;

// A skin description or compressed skin file: a regular file (opened without waiting), read
// whole when it holds at most maxBytes. Throws std::runtime_error naming the file and the reason.
std::vector<std::uint8_t> ReadSkinPartFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace skin
