#include "app/album_folders.h"

#include <algorithm>
#include <array>

#include "app/safe_path_component.h"
#include "app/utf8_text.h"
#include "platform/gdi/utf8.h"
#include "platform/system/text_case.h"
#include "platform/system/utf8_path.h"

namespace app {

namespace {

// The folding of each ASCII character, asked of the system once (to lower case on Linux, to
// upper case on Windows, as each system's names compare).
const std::array<char32_t, 0x80>& asciiFolds() {
  static const std::array<char32_t, 0x80> folds = [] {
    std::array<char32_t, 0x80> table{};
    for (char32_t c = 0; c < table.size(); ++c) table[c] = sys::foldCase(c);
    return table;
  }();
  return folds;
}

}  // namespace

std::string CaseFolded(const std::string& text) {
  // Names are mostly ASCII, folded in place through the table; the character walk below costs
  // some microseconds per name.
  const auto& folds = asciiFolds();
  const bool ascii = std::all_of(text.begin(), text.end(), [&folds](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && folds[byte] < 0x80;
  });
  if (ascii) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(folds[static_cast<unsigned char>(c)]);
    return out;
  }
  std::string out;
  out.reserve(text.size());
  ForEachUtf8(
      text,
      [&out](char32_t c, std::string_view) {
        // Simple (one character to one) folding, as a file system's case table maps names.
        const char32_t folded = sys::foldCase(c);
        out += gdi::encodeUtf8(std::u32string_view(&folded, 1));
      },
      [&out](unsigned char byte) { out += char(byte); });
  return out;
}

AlbumFolder AlbumFolders::FolderOf(const std::string& accountDir, const std::string& albumId) {
  AlbumFolder folder;
  for (int copy = 1;; ++copy) {
    const std::string tail = copy > 1 ? " (" + std::to_string(copy) + ")" : std::string();
    const std::string path = sys::joinPath(accountDir, safePathComponent(albumId, tail));
    const auto [held, added] = holders_.try_emplace(CaseFolded(path), Holder{albumId, path});
    if (added || held->second.albumId == albumId) {
      folder.path = held->second.path;
      return folder;
    }
    if (copy == 1) {
      folder.heldBy = held->second.albumId;
      folder.heldFolder = held->second.path;
    }
  }
}

}  // namespace app
