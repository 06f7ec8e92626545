// The desktop's notification-area icons shown in the shell's notification area, and what the
// mouse does on them sent back to their windows as the icons' callback messages.
#include <functional>
#include <set>
#include <string_view>

#include "platform/display_win32/win32_display.h"
#include "platform/user/desktop.h"

namespace display {

namespace {

// Mixes the width into the hash of the pixel bytes, so the same pixels laid out at another width
// give a different value; trayChanged compares these hashes to find an icon whose picture changed.
std::size_t hashOf(const gdi::Bitmap& picture) {
  const auto pixels = picture.pixels();
  const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes());
  return std::hash<std::string_view>{}(bytes) ^ (std::size_t(picture.width()) << 1);
}

// An empty icon gives a default picture with no size and no pixels.
win32::TrayPicture trayPicture(const gdi::Bitmap& icon) {
  win32::TrayPicture picture;
  if (icon.empty()) return picture;
  picture.width = icon.width();
  picture.height = icon.height();
  picture.pixels.assign(icon.pixels().begin(), icon.pixels().end());
  return picture;
}

}  // namespace

// Matches each desktop icon to a shown entry by window and id, shows it again only when its tip or
// picture hash changed, and removes every shown entry the desktop no longer lists.
void Win32Display::trayChanged() {
  if (!desktop_) return;
  std::set<unsigned> kept;
  for (const user::NOTIFYICONDATA& icon : desktop_->trayIcons()) {
    // Zero means not yet shown; if several entries match, the last one in the map wins.
    unsigned id = 0;
    for (const auto& [shownId, entry] : trayEntries_)
      if (entry.window == icon.hWnd && entry.id == icon.uID) id = shownId;
    const std::size_t pictureHash = hashOf(icon.icon);
    if (id != 0 && trayEntries_[id].tip == icon.tip && trayEntries_[id].pictureHash == pictureHash) {
      kept.insert(id);
      continue;
    }
    // Tray ids come from a counter that only goes up and are never reused after removal.
    if (id == 0) id = nextTrayId_++;
    tray_.show(id, trayPicture(icon.icon), icon.tip);
    trayEntries_[id] = TrayEntry{icon.hWnd, icon.uID, icon.tip, pictureHash};
    kept.insert(id);
  }
  // The entry is erased through its iterator, so the loop keeps a valid position.
  for (auto it = trayEntries_.begin(); it != trayEntries_.end();) {
    if (kept.count(it->first)) {
      ++it;
      continue;
    }
    tray_.remove(it->first);
    it = trayEntries_.erase(it);
  }
}

// An entry is given an address only while the tray still shows its id.
std::optional<Win32Display::TrayIconAddress> Win32Display::trayIconAddress(user::HWND window, user::UINT id) const {
  for (const auto& [shownId, entry] : trayEntries_)
    if (entry.window == window && entry.id == id && tray_.shows(shownId))
      return TrayIconAddress{host_.messageWindow(), shownId, win32::trayCallbackMessage()};
  return std::nullopt;
}

void Win32Display::trayIconUsed(unsigned icon, unsigned message, gdi::Point cursor) {
  auto it = trayEntries_.find(icon);
  if (!desktop_ || it == trayEntries_.end()) return;
  const TrayEntry& entry = it->second;
  // The window hears of the icon with the cursor standing on it (where its menu opens).
  desktop_->setCursorPos(cursor);
  // The callback message is read from the desktop's current list, so it follows any change since
  // the last trayChanged; matching icons that have no callback message get nothing.
  for (const user::NOTIFYICONDATA& shown : desktop_->trayIcons()) {
    if (shown.hWnd != entry.window || shown.uID != entry.id || shown.uCallbackMessage == 0) continue;
    desktop_->postMessage(entry.window, shown.uCallbackMessage, user::WPARAM(entry.id), user::LPARAM(message));
  }
}

}  // namespace display
