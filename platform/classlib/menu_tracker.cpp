/*
 * Provides the row navigation shared by menu implementations and the tracker base class, which
 * turns captured mouse messages and queued key messages into calls on the open menu. At most one
 * tracker is active, held in a file-level pointer. StartTracking installs it and cancels any
 * other, while StopTracking, losing the capture and destruction clear it. FilterApplicationMessage
 * consults that pointer for queued messages; mouse messages reach TrackMessage through the level
 * window's own procedure.
 */
#include "platform/classlib/menu_tracker.h"

#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/system_values.h"

namespace classlib {

using namespace user;

namespace {
// The one tracker that receives key presses; nullptr while no menu is open.
TMenuTracker* activeTracker = nullptr;
}  // namespace

bool IsSelectableRow(const TMenuItem* item) { return item != nullptr && item->Enabled() && !item->IsLine(); }

// For example, with rows [separator, A, disabled B], active -1 gives 1. Active 1 starts at 2,
// finds nothing usable and gives -1, so the highlight stays on A.
int NextSelectableRow(std::span<TMenuItem* const> rows, int active) {
  const int count = int(rows.size());
  int start = active + 1;
  if (active < 0 || start >= count) start = 0;
  for (int i = start; i < count; ++i)
    if (IsSelectableRow(rows[std::size_t(i)])) return i;
  return -1;
}

int PrevSelectableRow(std::span<TMenuItem* const> rows, int active) {
  const int count = int(rows.size());
  int start = active - 1;
  // Active 0 or no highlight starts from the last row. For example, with [A, separator], active 0
  // gives 0 again.
  if (active <= 0 || active >= count) start = count - 1;
  for (int i = start; i >= 0; --i)
    if (IsSelectableRow(rows[std::size_t(i)])) return i;
  return -1;
}

int AcceleratorRow(std::span<TMenuItem* const> rows, UINT virtualKey) {
  char key = 0;
  // 'F' becomes 'f', matching GetHotkey's lowercase result for "&File". Keys outside A–Z and 0–9
  // never pick a row.
  if (virtualKey >= 'A' && virtualKey <= 'Z') key = char(virtualKey - 'A' + 'a');
  else if (virtualKey >= '0' && virtualKey <= '9') key = char(virtualKey);
  if (key == 0) return -1;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (GetHotkey(rows[i]->Caption()) == std::string(1, key)) return int(i);
  return -1;
}

TMenuTracker::~TMenuTracker() {
  if (activeTracker == this) activeTracker = nullptr;
}

TMenuTracker* TMenuTracker::Active() { return activeTracker; }

bool TMenuTracker::FilterApplicationMessage(MSG& msg) {
  TMenuTracker* tracker = activeTracker;
  if (tracker == nullptr) return false;
  switch (msg.message) {
    case WM_KEYDOWN:
    // Both key-down kinds go to the menu and are swallowed. Their matching key-up and character
    // messages are swallowed too, so the focused window sees none of the keystroke.
    case WM_SYSKEYDOWN: tracker->KeyPressed(UINT(msg.wParam)); return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_MOUSEWHEEL: return true;
    default: return false;
  }
}

void TMenuTracker::StartTracking(HWND window) {
  // The other menu is cancelled before this one becomes active, so two menus never track together.
  if (activeTracker != nullptr && activeTracker != this) activeTracker->Cancel();
  Desktop& d = Desktop::current();
  captureWindow_ = window;
  tracking_ = true;
  activeTracker = this;
  d.setCapture(window);
}

void TMenuTracker::StopTracking() {
  // The active pointer is cleared even when tracking already ended, such as after a capture
  // change.
  if (activeTracker == this) activeTracker = nullptr;
  if (!tracking_) return;
  tracking_ = false;
  const HWND window = captureWindow_;
  captureWindow_ = HWND{};
  // Capture is released only if this window still holds it and a desktop still exists.
  if (Desktop* d = Desktop::currentOrNull(); d != nullptr && d->capture() == window) d->releaseCapture();
}

HWND TMenuTracker::LevelAt(gdi::Point screen, gdi::Point& client) const {
  Desktop& d = Desktop::current();
  const std::vector<HWND> levels = LevelWindows();
  // Inner levels lie on top of outer ones.
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    // Destroyed or hidden level windows are skipped. client is written only when a level is hit.
    if (!d.isWindow(*it) || !d.isWindowVisible(*it)) continue;
    const RECT r = d.windowRect(*it);
    if (r.contains(screen)) {
      client = d.screenToClient(*it, screen);
      return *it;
    }
  }
  return HWND{};
}

bool TMenuTracker::TrackMessage(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
  if (!tracking_ || hwnd != captureWindow_) return false;
  Desktop& d = Desktop::current();
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // Mouse coordinates arrive relative to the capture window and are taken to screen space so
      // any level can be tested.
      const gdi::Point screen = d.clientToScreen(hwnd, pointFromLParam(lParam));
      gdi::Point client;
      const HWND level = LevelAt(screen, client);
      if (msg == WM_MOUSEMOVE) {
        PointerMoved(level, client);
      } else if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) {
        // A press inside a level does nothing; only the release acts. A release outside every
        // level is ignored.
        if (!level) Cancel();
      } else if (level) {
        ButtonReleased(level, client,
                       msg == WM_LBUTTONUP   ? MouseButton::Left
                       : msg == WM_RBUTTONUP ? MouseButton::Right
                                             : MouseButton::Middle);
      }
      return true;
    }
    case WM_CAPTURECHANGED:
      // lParam names the window gaining the capture. State is cleared before Cancel, so the
      // StopTracking that Cancel may reach does not try to release a capture already gone.
      if (hwndFromLParam(lParam) != hwnd) {
        tracking_ = false;
        if (activeTracker == this) activeTracker = nullptr;
        captureWindow_ = HWND{};
        Cancel();
      }
      return true;
    default: return false;
  }
}

}  // namespace classlib
