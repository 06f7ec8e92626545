// Input: raw mouse and keyboard events become window messages when the loop fetches them
// (hit testing, capture, activation on click, double-clicks, leave tracking), plus focus,
// activation and the cursor.
#include <cstdlib>

#include "platform/user/desktop.h"
#include "platform/user/desktop_internal.h"

namespace user {

namespace {

// Maps a button to the virtual key under which routeMouse records its state in keysDown_, so
// keyState and mouseKeyFlags can report held mouse buttons. A value outside the three enumerators
// falls through to the left button.
UINT buttonVirtualKey(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
  }
  return VK_LBUTTON;
}

// Client button-down message of a button; up is +1 and double-click +2, and the non-client
// variants are at the same offsets from WM_NCLBUTTONDOWN.
UINT clientDownMessage(MouseButton b) {
  // routeMouse uses this message when the hit test answers HTCLIENT. The fallback after the switch
  // covers values outside the enumerators.
  switch (b) {
    case MouseButton::Left: return WM_LBUTTONDOWN;
    case MouseButton::Right: return WM_RBUTTONDOWN;
    case MouseButton::Middle: return WM_MBUTTONDOWN;
  }
  return WM_LBUTTONDOWN;
}

// routeMouse chooses this instead of the client message whenever the hit code is not HTCLIENT. It
// derives the up and double-click messages from it with the same +1 and +2 offsets.
UINT nonClientDownMessage(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return WM_NCLBUTTONDOWN;
    case MouseButton::Right: return WM_NCRBUTTONDOWN;
    case MouseButton::Middle: return WM_NCMBUTTONDOWN;
  }
  return WM_NCLBUTTONDOWN;
}

// Decodes UTF-8 leniently: a malformed byte stands for itself (U+FFFD is not invented).
std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte decides how many continuation bytes follow: 0xF0 and up takes 3, 0xE0 takes 2,
    // 0xC0 takes 1, and anything lower takes 0. For example, 0xE2 gives extra 2.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // Keeps only the payload bits of the lead byte; for example 0xC3 & 0x1F gives 3.
    char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
    // A sequence is only accepted for ASCII, or for a lead byte in 0xC0..0xF7 whose continuation
    // bytes all lie inside the string. A stray continuation byte (0x80..0xBF) or a byte of 0xF8
    // and up fails here.
    bool ok = c < 0x80 || (c >= 0xC0 && c < 0xF8 && i + std::size_t(extra) < s.size());
    // Each continuation byte must match 10xxxxxx and adds 6 bits. For C3 A9 this gives (3 << 6) |
    // 0x29 = 0xE9 ("é").
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // On failure only the lead byte is emitted, as a code point of the same value, and decoding
    // resumes at the next byte. So "\xC3A" yields U+00C3 and then 'A'.
    if (!ok) {
      out.push_back(c);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += std::size_t(extra) + 1;
  }
  return out;
}

}  // namespace

// Events are only recorded here and turned into messages later, in routeInput, when peekMessage
// drains input_. The push happens under mutex_, the lock guarding all queues. wakeUi then rouses a
// loop blocked in waitForWork or in the display's poll.
void Desktop::queueMouseMove(POINT screen) {
  RawInput in;
  in.kind = RawInput::Kind::Move;
  in.pt = screen;
  // This timestamp becomes the MSG time and is what the double-click interval in routeMouse is
  // measured against.
  in.time = clock_->now();
  {
    std::lock_guard lock(mutex_);
    input_.push_back(in);
  }
  wakeUi();
}

// Presses and releases share one event kind. keysDown_ is updated only when routeMouse handles the
// event, not here.
void Desktop::queueMouseButton(MouseButton button, bool down, POINT screen) {
  RawInput in;
  in.kind = RawInput::Kind::Button;
  in.button = button;
  in.down = down;
  in.pt = screen;
  in.time = clock_->now();
  {
    std::lock_guard lock(mutex_);
    input_.push_back(in);
  }
  wakeUi();
}

// The delta goes unchanged into the high word of WM_MOUSEWHEEL's wParam.
void Desktop::queueMouseWheel(int delta, POINT screen) {
  RawInput in;
  in.kind = RawInput::Kind::Wheel;
  in.delta = delta;
  in.pt = screen;
  in.time = clock_->now();
  {
    std::lock_guard lock(mutex_);
    input_.push_back(in);
  }
  wakeUi();
}

// The key's held state is recorded in keysDown_ only when routeKey processes the event.
void Desktop::queueKey(UINT virtualKey, bool down) {
  RawInput in;
  in.kind = RawInput::Kind::Key;
  in.key = virtualKey;
  in.down = down;
  in.time = clock_->now();
  {
    std::lock_guard lock(mutex_);
    input_.push_back(in);
  }
  wakeUi();
}

// Emits one Char event per decoded code point, all with the same timestamp. They are pushed under
// a single lock, so no other event can land between the characters of one string. An empty string
// queues nothing but still wakes the loop.
void Desktop::queueText(std::string_view utf8) {
  const Millis now = clock_->now();
  {
    std::lock_guard lock(mutex_);
    for (char32_t cp : decodeUtf8(utf8)) {
      RawInput in;
      in.kind = RawInput::Kind::Char;
      in.character = cp;
      in.time = now;
      input_.push_back(in);
    }
  }
  wakeUi();
}

// Display activation changes go through the input queue, so they are applied on the user-interface
// thread in order with the surrounding input.
void Desktop::queueActivation(HWND top, bool active) {
  RawInput in;
  in.kind = RawInput::Kind::Activation;
  in.window = top;
  in.down = active;
  in.time = clock_->now();
  {
    std::lock_guard lock(mutex_);
    input_.push_back(in);
  }
  wakeUi();
}

// Ignores unknown handles and child windows. A loss of activation only matters for the window that
// is currently active_; activating the null handle then clears both active_ and the focus.
void Desktop::displayActivation(HWND top, bool active) {
  const Window* w = find(top);
  if (!w || w->isChild()) return;
  if (active) {
    // A window that cannot be active now (hidden, disabled under a modal box, never
    // activated) leaves the activation as it is.
    if (top != active_ && w->visibleStyle() && !(w->style & WS_DISABLED) && !(w->exStyle & WS_EX_NOACTIVATE))
      activate(top, WA_ACTIVE);
  } else if (top == active_) {
    activate({}, WA_ACTIVE);
  }
}

// Returns true only when out holds a message to hand back. Activation events never produce one, so
// peekMessage goes on to the next event.
bool Desktop::routeInput(const RawInput& input, MSG& out) {
  if (input.kind == RawInput::Kind::Activation) {
    displayActivation(input.window, input.down);
    return false;
  }
  if (input.kind == RawInput::Kind::Key || input.kind == RawInput::Kind::Char) return routeKey(input, out);
  return routeMouse(input, out);
}

// Built from keysDown_ via keyState, so it reflects events routed so far, not the events still
// queued. There is no MK_ flag for Alt.
WPARAM Desktop::mouseKeyFlags() const {
  WPARAM flags = 0;
  if (keyState(VK_LBUTTON) & 0x8000) flags |= MK_LBUTTON;
  if (keyState(VK_RBUTTON) & 0x8000) flags |= MK_RBUTTON;
  if (keyState(VK_MBUTTON) & 0x8000) flags |= MK_MBUTTON;
  if (keyState(VK_SHIFT) & 0x8000) flags |= MK_SHIFT;
  if (keyState(VK_CONTROL) & 0x8000) flags |= MK_CONTROL;
  return flags;
}

// Sends WM_NCHITTEST to hwnd. An HTTRANSPARENT answer passes the test up to the parent. hwnd is
// updated in place so the caller knows which window answered. If a top-level window answers
// HTTRANSPARENT, the result is HTNOWHERE and hwnd is left at that window.
LRESULT Desktop::hitTest(HWND& hwnd, POINT screen) {
  for (;;) {
    const LRESULT code = sendMessage(hwnd, WM_NCHITTEST, 0, pointToLParam(screen));
    if (code != HTTRANSPARENT) return code;
    const HWND p = parent(hwnd);
    if (!p) return HTNOWHERE;
    hwnd = p;
  }
}

// Leave tracking is one-shot and covers one window at a time. Once the pointer is over another
// window, or over the other area kind (client versus non-client) of the tracked window, the single
// leave message is posted and tracking ends. Passing a null hwnd always ends it.
void Desktop::updateLeaveTracking(HWND hwnd, bool client) {
  if (!tracking_) return;
  const bool wantClient = !(trackingFlags_ & TME_NONCLIENT);
  if (hwnd == tracking_ && client == wantClient) return;
  const HWND left = tracking_;
  tracking_ = {};
  trackingFlags_ = 0;
  postMessage(left, wantClient ? WM_MOUSELEAVE : WM_NCMOUSELEAVE);
}

// TME_CANCEL clears tracking only for the window being tracked, and reports success either way. A
// new request replaces any earlier tracked window without posting a leave for it.
bool Desktop::trackMouseEvent(const TRACKMOUSEEVENT& request) {
  if (request.flags & TME_CANCEL) {
    if (tracking_ == request.hwndTrack) {
      tracking_ = {};
      trackingFlags_ = 0;
    }
    return true;
  }
  if (!(request.flags & TME_LEAVE) || !find(request.hwndTrack)) return false;
  tracking_ = request.hwndTrack;
  trackingFlags_ = request.flags;
  // When the cursor is not over the window (area) already, the leave comes at once.
  HWND under = capture_ ? capture_ : windowFromPoint(cursorPos_);
  bool client = true;
  if (under == tracking_ && !capture_) {
    const POINT local = screenToWindow(under, cursorPos_);
    client = find(under)->client.contains(local);
  }
  updateLeaveTracking(under, client);
  return true;
}

// Returns whether the click should still be delivered. A click in the already active top-level
// window skips WM_MOUSEACTIVATE. An answer of 0 counts as MA_ACTIVATE. A WS_EX_NOACTIVATE
// top-level window stays inactive but still gets the click, unless the answer eats it.
bool Desktop::activateForClick(HWND target, LRESULT hit, UINT message) {
  const HWND top = topLevelOf(target);
  if (!top || top == active_) return true;
  const LRESULT answer = sendMessage(target, WM_MOUSEACTIVATE, toWParam(top), MAKELPARAM(int(hit), int(message)));
  if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0) {
    if (const Window* t = find(top); t && !(t->exStyle & WS_EX_NOACTIVATE)) activate(top, WA_CLICKACTIVE);
  }
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

bool Desktop::routeMouse(const RawInput& input, MSG& out) {
  // The cursor position and button state are updated before any routing decision. Even an event
  // that is then dropped (off every window, or at a disabled target) moves cursorPos_ and changes
  // keysDown_.
  cursorPos_ = input.pt;
  if (input.kind == RawInput::Kind::Button) keysDown_[buttonVirtualKey(input.button)] = input.down;

  if (input.kind == RawInput::Kind::Wheel) {
    // The wheel turns what is under the pointer, as today's desktops do (a table without a
    // scroll bar scrolls without first taking the focus); off every window, the focused one.
    HWND target = windowFromPoint(input.pt);
    // Off every window, the wheel goes to the focused window. If neither exists, or the target is
    // disabled, the event is dropped.
    if (!target) target = focus_;
    if (!target || !isWindowEnabled(target)) return false;
    // The low word carries the MK_ flags and the high word the delta. Unlike the other mouse
    // messages, lParam stays in screen coordinates.
    out = MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(int(mouseKeyFlags()), input.delta), pointToLParam(input.pt),
              input.time, input.pt};
    return true;
  }

  HWND target;
  LRESULT hit = HTCLIENT;
  // With capture, every mouse event goes to the captured window as a client event. There is no hit
  // test, and the enabled check below is skipped.
  if (capture_) {
    target = capture_;
  } else {
    target = windowFromPoint(input.pt);
    if (!target) {
      // A pointer off every window ends leave tracking. Resetting lastPress_ makes a click off
      // every window break a double-click pair.
      if (input.kind == RawInput::Kind::Move) updateLeaveTracking({}, true);
      lastPress_ = {};
      return false;
    }
    // The hit test may hand the event to an ancestor, and a WM_NCHITTEST handler may destroy
    // windows, hence the find afterwards.
    hit = hitTest(target, input.pt);
    if (!find(target)) return false;
  }
  const bool client = hit == HTCLIENT;
  if (!capture_ && !isWindowEnabled(target)) return false;

  if (input.kind == RawInput::Kind::Move) {
    updateLeaveTracking(target, client);
    // WM_SETCURSOR is only sent without capture. Its handler could destroy the target, so the find
    // below guards the message that is built next.
    if (!capture_) sendMessage(target, WM_SETCURSOR, toWParam(target), MAKELPARAM(int(hit), int(WM_MOUSEMOVE)));
    if (!find(target)) return false;
    // Client moves carry client coordinates and the MK_ flags. Non-client moves carry screen
    // coordinates and the hit code.
    if (client)
      out = MSG{target, WM_MOUSEMOVE, mouseKeyFlags(), pointToLParam(screenToClient(target, input.pt)), input.time,
                input.pt};
    else
      out = MSG{target, WM_NCMOUSEMOVE, WPARAM(hit), pointToLParam(input.pt), input.time, input.pt};
    return true;
  }

  const UINT down = client ? clientDownMessage(input.button) : nonClientDownMessage(input.button);
  // A release needs no activation or double-click bookkeeping. lastPress_ is left alone, so press,
  // release, press still pairs into a double click.
  if (!input.down) {
    const UINT up = down + 1;
    out = MSG{target, up, client ? mouseKeyFlags() : WPARAM(hit),
              pointToLParam(client ? screenToClient(target, input.pt) : input.pt), input.time, input.pt};
    return true;
  }

  // Activation and the cursor change only apply without capture. Each sendMessage may destroy the
  // target, hence a find after each one.
  if (!capture_) {
    if (!activateForClick(target, hit, down)) return false;
    if (!find(target)) return false;
    sendMessage(target, WM_SETCURSOR, toWParam(target), MAKELPARAM(int(hit), int(down)));
    if (!find(target)) return false;
  }

  UINT message = down;
  const Window* w = find(target);
  // Non-client presses can always pair into double clicks; client presses only when the window
  // class has CS_DBLCLKS.
  const bool doubleClicks = !client || (w->windowClass->style & CS_DBLCLKS);
  // The second press must fall in a box centred on the first. For example, if SM_CXDOUBLECLK were
  // 4, x may differ by at most 2 pixels.
  const int halfWidth = systemMetric(SM_CXDOUBLECLK) / 2;
  const int halfHeight = systemMetric(SM_CYDOUBLECLK) / 2;
  // Both presses must produce the same message, which means the same button and the same area
  // kind, on the same window, within doubleClickTime_ milliseconds inclusive.
  if (doubleClicks && lastPress_.hwnd == target && lastPress_.message == down &&
      input.time - lastPress_.time <= doubleClickTime_ && std::abs(input.pt.x - lastPress_.pt.x) <= halfWidth &&
      std::abs(input.pt.y - lastPress_.pt.y) <= halfHeight) {
    // lastPress_ is cleared, so a third quick press starts a new pair instead of giving a second
    // double click.
    message = down + 2;
    lastPress_ = {};
  } else {
    lastPress_ = {target, down, input.time, input.pt};
  }

  // Double clicks and non-client presses send no WM_PARENTNOTIFY. The walk stops at a window that
  // has WS_EX_NOPARENTNOTIFY, or after it has notified the first top-level ancestor. Each ancestor
  // gets the down message in the low word and the point in its own client coordinates.
  if (client && w->isChild() && message == down) {
    // Ancestors hear of a press in a child before the child gets it.
    HWND child = target;
    for (HWND p = w->parent; p; p = parent(p)) {
      const Window* c = find(child);
      if (!c || (c->exStyle & WS_EX_NOPARENTNOTIFY)) break;
      sendMessage(p, WM_PARENTNOTIFY, MAKEWPARAM(int(down), 0), pointToLParam(screenToClient(p, input.pt)));
      const Window* pw = find(p);
      if (!pw || !pw->isChild()) break;
      child = p;
    }
    // The WM_PARENTNOTIFY handlers may have destroyed the target.
    if (!find(target)) return false;
  }
  out = MSG{target, message, client ? mouseKeyFlags() : WPARAM(hit),
            pointToLParam(client ? screenToClient(target, input.pt) : input.pt), input.time, input.pt};
  return true;
}

bool Desktop::routeKey(const RawInput& input, MSG& out) {
  if (input.kind == RawInput::Kind::Char) {
    // Characters are dropped when nothing has focus or while Alt is held. An lParam of 1 is a
    // repeat count of one.
    if (!focus_ || (keyState(VK_MENU) & 0x8000)) return false;
    out = MSG{focus_, WM_CHAR, WPARAM(input.character), 1, input.time, cursorPos_};
    return true;
  }
  // Recorded first, so that pressing Alt itself already counts as Alt below.
  keysDown_[input.key] = input.down;
  const HWND target = focus_ ? focus_ : active_;
  if (!target) return false;
  const bool alt = (keyState(VK_MENU) & 0x8000) || input.key == VK_MENU;
  const bool ctrl = (keyState(VK_CONTROL) & 0x8000) != 0;
  // For example, Alt+X gives WM_SYSKEYDOWN, while Ctrl+Alt+X gives WM_KEYDOWN because Ctrl is
  // held. F10 is always a system key.
  const bool system = (alt && !ctrl) || input.key == VK_F10 || !focus_;
  UINT message = input.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // The repeat count is 1. Bit 29 marks Alt, and a release sets bits 30 and 31. That mask goes
  // through std::int32_t, giving the negative 32-bit value that has both bits set.
  LPARAM lParam = 1;
  if (alt) lParam |= LPARAM(1) << 29;
  if (!input.down) lParam |= LPARAM(std::int32_t(0xC0000000u));
  out = MSG{target, message, WPARAM(input.key), lParam, input.time, cursorPos_};
  return true;
}

// Only the 0x8000 "down" bit is ever reported. A key never seen reads 0.
short Desktop::keyState(UINT virtualKey) const {
  auto it = keysDown_.find(virtualKey);
  return it != keysDown_.end() && it->second ? static_cast<short>(0x8000) : short(0);
}

// Updates the stored position that routing and leave tracking use, and moves the display's cursor
// too.
void Desktop::setCursorPos(POINT screen) {
  cursorPos_ = screen;
  display_->warpCursor(screen);
}

// Returns the previous shape. The display is only told when the shape actually changes.
int Desktop::setCursor(int idc) {
  const int old = cursorShape_;
  cursorShape_ = idc;
  if (old != idc) display_->setCursorShape(idc);
  return old;
}

// An unknown handle, a null handle, or the current capture leaves capture unchanged and returns
// it. capture_ is set before WM_CAPTURECHANGED, so the losing window's handler already sees the
// new owner.
HWND Desktop::setCapture(HWND hwnd) {
  const HWND old = capture_;
  if (old == hwnd || !find(hwnd)) return old;
  capture_ = hwnd;
  if (old) sendMessage(old, WM_CAPTURECHANGED, 0, toLParam(hwnd));
  display_->captureChanged(true);
  return old;
}

// Always reports success, including when nothing held capture.
bool Desktop::releaseCapture() {
  const HWND old = capture_;
  if (!old) return true;
  capture_ = {};
  sendMessage(old, WM_CAPTURECHANGED, 0, 0);
  display_->captureChanged(false);
  return true;
}

// Returns the previous focus, or null when hwnd is unknown or being destroyed. Focusing a window
// in an inactive top-level window activates that window first. Activation handlers may already
// move the focus there or destroy hwnd, in which case nothing more is done.
HWND Desktop::setFocus(HWND hwnd) {
  const HWND previous = focus_;
  if (hwnd == focus_) return previous;
  if (hwnd) {
    const Window* w = find(hwnd);
    if (!w || w->destroying) return {};
    const HWND top = topLevelOf(hwnd);
    if (top != active_) {
      activate(top, WA_ACTIVE);
      if (focus_ == hwnd || !find(hwnd)) return previous;
    }
  }
  const HWND old = focus_;
  // WM_KILLFOCUS is sent while focus_ still names the old window. Its handler may destroy hwnd,
  // which is checked next.
  if (old) sendMessage(old, WM_KILLFOCUS, toWParam(hwnd), 0);
  if (hwnd && !find(hwnd)) return previous;
  focus_ = hwnd;
  if (hwnd) sendMessage(hwnd, WM_SETFOCUS, toWParam(old), 0);
  return previous;
}

// The old window hears WM_NCACTIVATE and then WM_INACTIVE. The new one is then raised to the top
// of the z-order and gets WM_NCACTIVATE and WM_ACTIVATE with `how`. An unknown or null top clears
// both activation and focus. Focus left in another top-level window is cleared at the end.
void Desktop::activate(HWND top, WPARAM how) {
  if (top == active_) return;
  const HWND old = active_;
  if (old && find(old)) {
    sendMessage(old, WM_NCACTIVATE, 0, toLParam(top));
    // The high word tells the handler whether the window is minimized.
    sendMessage(old, WM_ACTIVATE, MAKEWPARAM(int(WA_INACTIVE), isIconic(old) ? 1 : 0), toLParam(top));
  }
  active_ = top;
  Window* w = find(top);
  if (!w) {
    active_ = {};
    if (focus_) setFocus({});
    return;
  }
  link(*w, HWND_TOP);
  notifyDisplay(*w, kWindowZOrder);
  sendMessage(top, WM_NCACTIVATE, 1, toLParam(old));
  if (!find(top)) return;
  sendMessage(top, WM_ACTIVATE, MAKEWPARAM(int(how), isIconic(top) ? 1 : 0), toLParam(old));
  if (focus_ && topLevelOf(focus_) != active_) setFocus({});
}

HWND Desktop::setActiveWindow(HWND hwnd) {
  const HWND old = active_;
  const HWND top = topLevelOf(hwnd);
  // A child handle activates its top-level window. The previous active window is returned even
  // when nothing changed.
  if (top) activate(top, WA_ACTIVE);
  return old;
}

// The list is searched front to back; composeScreen draws it in reverse, so the first hit is the
// topmost. The point descends into children only inside an enabled window's client area. Otherwise
// the window itself takes the point.
HWND Desktop::windowFromPointIn(const std::vector<HWND>& list, POINT screen) const {
  for (HWND h : list) {
    const Window* w = find(h);
    if (!w || !w->visibleStyle() || w->showState == ShowState::Minimized) continue;
    if (w->isChild() && (w->style & WS_DISABLED)) continue;
    if (w->exStyle & WS_EX_TRANSPARENT) continue;
    const POINT origin = windowOriginOnScreen(*w);
    const POINT local{screen.x - origin.x, screen.y - origin.y};
    if (!RECT{0, 0, w->width(), w->height()}.contains(local)) continue;
    if (w->region && !w->region->contains(local)) continue;
    // A disabled window (a form under a modal box) takes the point for its whole area, so
    // none of its controls gets input meanwhile.
    if (w->client.contains(local) && !(w->style & WS_DISABLED)) {
      if (const HWND c = windowFromPointIn(w->children, screen)) return c;
    }
    return h;
  }
  return {};
}

HWND Desktop::windowFromPoint(POINT screen) const { return windowFromPointIn(topLevels_, screen); }

// Works in the parent's client coordinates and looks one level deep. It returns the first child
// whose rect and region contain the point, whether or not that child is visible or enabled. If
// none does, it returns the parent; outside the client area it returns null.
HWND Desktop::childWindowFromPoint(HWND parentHwnd, POINT client) const {
  const Window* p = find(parentHwnd);
  if (!p || !RECT{0, 0, p->client.width(), p->client.height()}.contains(client)) return {};
  for (HWND h : p->children) {
    const Window* c = find(h);
    if (!c || !c->rect.contains(client)) continue;
    const POINT local{client.x - c->rect.left, client.y - c->rect.top};
    if (c->region && !c->region->contains(local)) continue;
    return h;
  }
  return parentHwnd;
}

}  // namespace user
