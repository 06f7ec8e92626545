/*
 * Decompresses a skin package and walks its stream in order, taking picture sizes from headers,
 * the description text and native art sizes, with no pixel decoded. A package whose version is
 * above kSkinPackageVersion comes back with only its version set, so callers must check it.
 * Version 2 carries two more flagged pictures after the mask, which are read and dropped.
 */
#include "tools/skintool/skin_source.h"

#include "skin/data/skin_package.h"
#include "skin/data/skin_zlib.h"

namespace skintool {

namespace {

gdi::Size SizeOf(const skin::PackedBmp& packed) { return {packed.header.width, packed.header.height}; }

}  // namespace

OpenedPackage SplitPackage(const std::vector<std::uint8_t>& compressed) {
  skin::InflatedBytes package;
  skin::ZlibDecompress(compressed, package);
  skin::TbsSkinPackageReader reader(package.bytes());
  OpenedPackage out;
  out.version = reader.ReadInt32();
  // Nothing past the version is read for a newer package; every other part stays at its default.
  if (out.version > skin::kSkinPackageVersion) return out;
  auto flagged = [&]() -> std::optional<gdi::Size> {
    const std::optional<skin::PackedBmp> packed = reader.SkipFlaggedBmp();
    if (!packed) return std::nullopt;
    return SizeOf(*packed);
  };
  out.picture = flagged();
  out.inactivePicture = flagged();
  out.mask = flagged();
  // The reads must follow the stream's order: the two extra version 2 pictures are consumed so the
  // count after them is read at the right place.
  if (out.version == 2) {
    flagged();
    flagged();
  }
  // A count of zero or less gives no active pictures.
  std::int32_t count = reader.ReadInt32();
  for (std::int32_t i = 0; i < count; ++i) out.activePictures.push_back(SizeOf(reader.SkipBmp()));
  out.description = std::string(reader.Rest());
  const std::span<const std::uint8_t> art = reader.NativeArtStream();
  // Native art is optional and compressed on its own; an empty stream leaves nativeArt empty.
  if (!art.empty()) {
    skin::InflatedBytes inflated;
    skin::ZlibDecompress(art, inflated);
    for (const skin::PackedArtEntry& entry : skin::SkipNativeArt(inflated.bytes())) {
      out.nativeArt.push_back({entry.picture, entry.factor, SizeOf(entry.art)});
    }
  }
  return out;
}

}  // namespace skintool
