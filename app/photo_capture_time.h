// When a photo was taken, as its own EXIF data says (DateTimeOriginal, else DateTime), read
// with libexif from the photo's first bytes. A photo is outside input: data that is missing,
// malformed or not a date gives nothing, never a fault.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The first bytes of a photo that hold its EXIF data (a JPEG keeps it in its first segment).
inline constexpr std::size_t kCaptureTimeLeadBytes = 128 * 1024;

struct CaptureTime {
  // As the album record keeps it: "2024-05-01T08:00:00", with the offset from UTC after it
  // when the photo names one ("2024-05-01T08:00:00+08:00").
  std::string text;
  // The moment: at the named offset, else the camera's clock taken as this computer's local time.
  std::chrono::system_clock::time_point time;
};

// The capture time in the photo whose first bytes are photo (a JPEG file, or EXIF data alone).
std::optional<CaptureTime> CaptureTimeOf(std::string_view photo);
// The capture time in a stored photo's file; nothing when it has none or cannot be read.
std::optional<CaptureTime> CaptureTimeOfFile(const std::filesystem::path& file);
// A capture time as the album record keeps it (CaptureTime::text) read back; nothing for a
// text not of that form.
std::optional<CaptureTime> RecordedCaptureTime(std::string_view text);

}  // namespace app
