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

const std::vector<RecordedFolder>& AlbumFolders::RecordsOf(const std::string& accountDir) {
  const auto [known, added] = records_.try_emplace(accountDir);
  if (added) known->second = RecordedFolders(accountDir);
  return known->second;
}

AlbumFolder AlbumFolders::FolderOf(const std::string& accountDir, const std::string& account, const std::string& albumId) {
  AlbumFolder folder;
  const std::vector<RecordedFolder>& records = RecordsOf(accountDir);
  // The folder whose record names the album, unless this run gave it to another album.
  for (const RecordedFolder& record : records) {
    if (!record.refused.empty() || record.account != account || record.albumId != albumId) continue;
    const auto [held, added] = holders_.try_emplace(CaseFolded(record.path), Holder{albumId, record.path});
    if (added || held->second.albumId == albumId) {
      folder.path = held->second.path;
      return folder;
    }
  }
  // Folders that records hold for other albums, other accounts, or that records refuse.
  std::map<std::string, const RecordedFolder*> recorded;
  for (const RecordedFolder& record : records) recorded.emplace(CaseFolded(record.path), &record);
  for (int copy = 1;; ++copy) {
    const std::string tail = copy > 1 ? " (" + std::to_string(copy) + ")" : std::string();
    const std::string path = sys::joinPath(accountDir, safePathComponent(albumId, tail));
    const std::string key = CaseFolded(path);
    const auto record = recorded.find(key);
    const bool ours = record == recorded.end() ||
                      (record->second->refused.empty() && record->second->account == account &&
                       record->second->albumId == albumId);
    if (ours) {
      const auto [held, added] = holders_.try_emplace(key, Holder{albumId, path});
      if (added || held->second.albumId == albumId) {
        folder.path = held->second.path;
        return folder;
      }
      if (copy == 1) {
        folder.heldBy = held->second.albumId;
        folder.heldFolder = held->second.path;
      }
      continue;
    }
    if (copy == 1) {
      folder.heldFolder = record->second->path;
      if (!record->second->refused.empty()) {
        folder.refusedRecord = record->second->refused;
      } else if (record->second->account != account) {
        folder.refusedRecord = sys::joinPath(record->second->path, kAlbumRecordName) + ": the record is of account " +
                               record->second->account;
      } else {
        folder.heldBy = record->second->albumId;
      }
    }
  }
}

}  // namespace app
