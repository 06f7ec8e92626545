// Message boxes and system values.
#include "platform/system/scope_exit.h"
#include "platform/user/desktop.h"
#include "platform/user/desktop_internal.h"

namespace user {

int Desktop::messageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
  if (!isUiThread()) {
    int answer = IDCANCEL;
    std::string textCopy(text);
    std::string captionCopy(caption);
    synchronize([&] { answer = messageBox(owner, textCopy, captionCopy, type); });
    return answer;
  }
  MessageBoxRequest request{owner, std::string(text), std::string(caption), type};
  // Whatever mode the focused window is in (a pressed button, an open menu) ends first.
  if (focus_) sendMessage(focus_, WM_CANCELMODE);
  // Modal: the owner's window takes no input until the box is answered.
  // The box has the keyboard meanwhile; the window that had it gets it back afterwards.
  const HWND top = topLevelOf(owner);
  const HWND hadFocus = focus_;
  const bool disabledHere = top && isWindowEnabled(top);
  if (disabledHere) enableWindow(top, false);
  const sys::ScopeExit restore([&] {
    if (disabledHere && find(top)) enableWindow(top, true);
    if (hadFocus && find(hadFocus) && isWindowEnabled(hadFocus) && !focus_) setFocus(hadFocus);
  });
  if (!answerer_) return IDOK;
  return answerer_(request);
}

int Desktop::systemMetric(int index) const { return gdi::systemMetric(index); }

gdi::Size Desktop::screenSize() const { return display_->screenSize(); }

RECT Desktop::workArea() const { return display_->workArea(); }

RECT Desktop::monitorArea(HWND, bool work) const {
  if (work) return display_->workArea();
  const gdi::Size s = display_->screenSize();
  return {0, 0, s.cx, s.cy};
}

}  // namespace user
