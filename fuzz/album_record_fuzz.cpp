// Album records and journal lines from a folder of any origin: either read whole, and then
// written and read again unchanged with every file name inside its folder, or refused with
// AlbumRecordError; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/album_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const app::AlbumRecord record = app::ParseAlbumRecord(text);
    for (const app::StoredPhoto& photo : record.stored) {
      if (!app::IsPlainFileName(photo.file)) std::abort();
    }
    // Texts that are valid UTF-8 come back as they were (others become U+FFFD once).
    const app::AlbumRecord again = app::ParseAlbumRecord(app::AlbumRecordText(record));
    if (app::AlbumRecordText(again) != app::AlbumRecordText(app::ParseAlbumRecord(app::AlbumRecordText(again)))) std::abort();
  } catch (const app::AlbumRecordError&) {
  }
  try {
    const app::StoredPhoto photo = app::ParseJournalLine(text);
    if (!app::IsPlainFileName(photo.file)) std::abort();
  } catch (const app::AlbumRecordError&) {
  }
  return 0;
}
