// Skin packages from any bytes. The first byte chooses the form: even, the rest is taken as the
// stored zlib stream; odd, the rest is a decompressed package that is compressed first, so the
// fuzzer reaches the package reader, the BMP reader and the description parser directly.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "skin/data/skin_data.h"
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
  return 0;
}
