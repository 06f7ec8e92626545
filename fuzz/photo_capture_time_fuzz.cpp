// A photo's first bytes from any service: the capture time read from its EXIF data is either
// nothing or a well-formed time that the album record's reader takes back unchanged; and the
// same bytes read as a record's capture time (a record can be edited by hand). Nothing else may
// happen (no crash, no read out of bounds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/photo_capture_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view photo(reinterpret_cast<const char*>(data), size);
  if (const auto captured = app::CaptureTimeOf(photo)) {
    const std::string& text = captured->text;
    // "YYYY-MM-DDTHH:MM:SS", with "+HH:MM" or "-HH:MM" after it at most.
    if (text.size() != 19 && text.size() != 25) std::abort();
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') std::abort();
    const auto back = app::RecordedCaptureTime(text);
    if (!back || back->text != text || back->time != captured->time) std::abort();
  }
  // The same bytes as a record's capture time: nothing or a time, and never a fault.
  static_cast<void>(app::RecordedCaptureTime(photo));
  return 0;
}
