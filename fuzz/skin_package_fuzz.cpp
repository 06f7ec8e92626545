// Skin packages from any bytes. The first byte chooses the form: even, the rest is taken as the
// stored zlib stream; odd, the rest is a decompressed package that is compressed first, so the
// fuzzer reaches the package reader, the BMP reader and the description parser directly. A skin
// that loads with small pictures is then worn at a factor the first byte's next bits choose, so
// the records' scaling and the piece-by-piece picture scaling see whatever places it gives.
// scripts/fuzz.sh bounds this target's memory well below what a skin over its pixel budget
// would take, so a skin that gets past the budget fails the run.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "skin/data/skin_data.h"
#include "skin/data/skin_scaling.h"
#include "skin/data/skin_zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  skin::TbsCompressedStoredSkin stored;
  std::vector<std::uint8_t> rest(data + 1, data + size);
  if ((data[0] & 1) == 0) {
    stored.CompressedStream = std::move(rest);
  } else {
    stored.StorePackage(rest);
  }
  skin::TbsSkinData skinData;
  try {
    skinData.LoadStoredSkin(stored);
  } catch (const std::exception&) {
    // A failed load must leave the skin empty.
    if (!skinData.SkinEmpty || !skinData.SkinControls.empty() || !skinData.ActivePictures.empty()) __builtin_trap();
    return 0;
  }
  // Lookups and fields of whatever loaded.
  for (const auto& record : skinData.SkinControls) {
    if (skinData.FindSkinControl(record->RecordName) < 0) __builtin_trap();
    (void)record->Fields();
  }
  for (const auto& record : skinData.SkinObjects) (void)record->Fields();
  if (skinData.SkinEmpty) return 0;  // a package of a later version: nothing loaded

  std::vector<gdi::Size> sizes{skinData.Picture.size(), skinData.InactivePicture.size(), skinData.Mask.size()};
  for (const skin::SkinPicture& b : skinData.ActivePictures) sizes.push_back(b.size());
  std::size_t pixels = 0;
  for (gdi::Size s : sizes) pixels += std::size_t(s.cx) * std::size_t(s.cy);
  if (pixels > 256 * 256) return 0;
  // Pictures are decoded when first used: use them all.
  for (const skin::SkinPicture* picture : {&skinData.Picture, &skinData.InactivePicture, &skinData.Mask}) {
    if (!(picture->Bitmap().size() == picture->size())) __builtin_trap();
  }
  for (std::size_t i = 0; i < skinData.ActivePictures.size(); ++i) (void)skinData.ActivePicture(int(i));
  const double factors[] = {1.25, 1.5, 2, 3};
  const double factor = factors[(data[0] >> 1) & 3];
  skinData.SetScaleFactor(factor);
  if (skinData.SkinEmpty || skinData.ScaleFactor() != factor) __builtin_trap();
  // Every picture is its 1x size times the factor, rounded.
  std::vector<gdi::Size> worn{skinData.Picture.size(), skinData.InactivePicture.size(), skinData.Mask.size()};
  for (const skin::SkinPicture& b : skinData.ActivePictures) worn.push_back(b.size());
  if (worn.size() != sizes.size()) __builtin_trap();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const bool empty = sizes[i].cx <= 0 || sizes[i].cy <= 0;
    const gdi::Size expected = empty ? gdi::Size{0, 0}
                                     : gdi::Size{skin::ScaleSkinCoordinate(sizes[i].cx, factor),
                                                 skin::ScaleSkinCoordinate(sizes[i].cy, factor)};
    if (!(worn[i] == expected)) __builtin_trap();
  }
  for (const skin::SkinPicture& picture : skinData.ActivePictures) {
    if (!(picture.Bitmap().size() == picture.size())) __builtin_trap();
  }
  return 0;
}
