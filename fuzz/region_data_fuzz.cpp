// Feeds arbitrary bytes to the region data reader: it must either build a region or throw
// std::invalid_argument. A region it builds must survive a round trip through its own data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "platform/gdi/region.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const gdi::Region region = gdi::Region::fromRegionData(std::span<const std::uint8_t>(data, size));
    const gdi::Region again = gdi::Region::fromRegionData(region.toRegionData());
    if (!(again == region)) std::abort();
    for (const gdi::Rect& r : region.rects()) {
      if (r.isEmpty() || !region.contains(r.left, r.top)) std::abort();
    }
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
