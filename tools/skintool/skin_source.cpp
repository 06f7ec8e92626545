#include "tools/skintool/skin_source.h"

#include "skin/data/skin_package.h"
#include "skin/data/skin_zlib.h"

namespace skintool {

OpenedPackage SplitPackage(const std::vector<std::uint8_t>& compressed) {
  std::vector<std::uint8_t> package;
  skin::ZlibDecompress(compressed, package);
  skin::TbsSkinPackageReader reader(package);
  OpenedPackage out;
  out.version = reader.ReadInt32();
  if (out.version > skin::kSkinPackageVersion) return out;
  auto flagged = [&]() -> std::optional<gdi::Bitmap> {
    gdi::Bitmap b = reader.ReadFlaggedBmp();
    if (b.empty()) return std::nullopt;
    return b;
  };
  out.picture = flagged();
  out.inactivePicture = flagged();
  out.mask = flagged();
  if (out.version == 2) {
    flagged();
    flagged();
  }
  std::int32_t count = reader.ReadInt32();
  for (std::int32_t i = 0; i < count; ++i) out.activePictures.push_back(reader.ReadBmp());
  out.description = std::string(reader.Rest());
  out.nativeArt = reader.ReadNativeArt();
  return out;
}

}  // namespace skintool
