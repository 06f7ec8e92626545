// What every open menu does the same way, whoever draws it: the plain menu window of the class
// library and the skinned menu levels both use it.
//
// Row navigation (pure functions over a level's rows): which row the arrow keys move to, which
// row an accelerator key picks.
//
// TMenuTracker: the input protocol of an open menu. The first level's window holds the mouse
// capture, so every mouse message of the desktop reaches it; the tracker finds the level under
// the pointer and hands the point on in that level's client coordinates. A press outside every
// level cancels the menu, as does losing the capture to another window. While a menu is open
// every key press of the application is taken from its focused window and handed to the menu
// (the menu windows never take the focus), and the mouse wheel does nothing.
#pragma once

#include <span>
#include <vector>

#include "platform/classlib/menus.h"
#include "platform/user/desktop.h"
#include "platform/user/types.h"

namespace classlib {

// A row the keyboard and the mouse may highlight: enabled and not a separator.
bool IsSelectableRow(const TMenuItem* item);
// The row Down moves to from active (-1: none): the first selectable row after it towards the
// end (after the last row, or with none active, from the first row on). -1 when there is none.
// There is no second pass from the top: a row followed only by unusable rows stays.
int NextSelectableRow(std::span<TMenuItem* const> rows, int active);
// The mirror image for Up: from the row before active towards the start (the last row when none
// is active or active is the first row).
int PrevSelectableRow(std::span<TMenuItem* const> rows, int active);
// The first row whose caption's accelerator is the character of the virtual key (letters and
// digits, letter case ignored); -1 when none.
int AcceleratorRow(std::span<TMenuItem* const> rows, user::UINT virtualKey);

class TMenuTracker {
 public:
  TMenuTracker() = default;
  virtual ~TMenuTracker();
  TMenuTracker(const TMenuTracker&) = delete;
  TMenuTracker& operator=(const TMenuTracker&) = delete;

  // The tracker of the menu open now, or nullptr.
  static TMenuTracker* Active();
  // Called by the application for each queued message: while a menu is open, key presses go
  // to it and wheel messages are dropped. True when the message was taken.
  static bool FilterApplicationMessage(user::MSG& msg);

  bool Tracking() const { return tracking_; }

 protected:
  // The menu opened with its first level in window: take the capture and the keyboard.
  void StartTracking(user::HWND window);
  // The menu closed: give both back. Safe to call when not tracking.
  void StopTracking();
  // A level window's procedure offers every message here first; true when it was taken.
  bool TrackMessage(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam);

  // The open levels' windows, outermost first.
  virtual std::vector<user::HWND> LevelWindows() const = 0;
  // The pointer moved to client point of level (a null level: the pointer is over none).
  virtual void PointerMoved(user::HWND level, gdi::Point client) = 0;
  // A mouse button was released over client point of level.
  virtual void ButtonReleased(user::HWND level, gdi::Point client, user::MouseButton button) = 0;
  // A press outside every level, or the capture went elsewhere: close without a command.
  virtual void Cancel() = 0;
  // A key pressed while the menu is open.
  virtual void KeyPressed(user::UINT virtualKey) = 0;

 private:
  user::HWND LevelAt(gdi::Point screen, gdi::Point& client) const;

  user::HWND captureWindow_;
  bool tracking_ = false;
};

}  // namespace classlib
