// The desktop's table of notification-area icons; the display shows them (when it has a tray)
// and reports presses on them to the owning window through postMessage.
#include <algorithm>

#include "platform/user/desktop.h"

namespace user {

namespace {

bool SameIcon(const NOTIFYICONDATA& a, const NOTIFYICONDATA& b) { return a.hWnd == b.hWnd && a.uID == b.uID; }

}  // namespace

bool Desktop::shellNotifyIcon(DWORD message, const NOTIFYICONDATA& data) {
  requireUiThread("shellNotifyIcon");
  if (!display_->hasTray()) return false;
  const auto it = std::find_if(trayIcons_.begin(), trayIcons_.end(),
                               [&](const NOTIFYICONDATA& icon) { return SameIcon(icon, data); });
  switch (message) {
    case NIM_ADD:
      if (it != trayIcons_.end() || !isWindow(data.hWnd)) return false;
      trayIcons_.push_back(data);
      break;
    case NIM_MODIFY:
      if (it == trayIcons_.end()) return false;
      *it = data;
      break;
    case NIM_DELETE:
      if (it == trayIcons_.end()) return false;
      trayIcons_.erase(it);
      break;
    default: return false;
  }
  display_->trayChanged();
  return true;
}

void Desktop::removeTrayIconsOf(HWND hwnd) {
  const auto removed = std::erase_if(trayIcons_, [&](const NOTIFYICONDATA& icon) { return icon.hWnd == hwnd; });
  if (removed != 0) display_->trayChanged();
}

}  // namespace user
