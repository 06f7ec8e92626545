/*
 * Runs a message box as a real popup window with a nested message loop of its own.
 * runMessageBoxWindow builds a MessageBoxWindow from a request, shows it with a procedure bound to
 * that object, and pumps messages until a button, the close button, Escape, WM_CLOSE or the
 * window's destruction records an answer. Thread messages meant for the loop outside are held and
 * posted again afterwards, as is a quit. The box paints caption, icon, wrapped text and buttons
 * from a layout computed once, and keeps which button has the focus, which part is pressed and
 * whether the pointer is still on it. messageBoxWindowAnswerer wraps all this as the desktop's
 * answerer, tied to a stop token that closes an open box.
 */
#include "platform/user/message_box_window.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gdi/bevel.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dotted_frame.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/scope_exit.h"
#include "platform/user/window_dc.h"
#include "platform/user/window_placement.h"

namespace user {

namespace {

// What a press is on: a button of the row (its index), the close button, or nothing.
constexpr int kNoPart = -1;
// Negative, so neither can be mistaken for a button index.
constexpr int kClosePart = -2;

// One open box: the request it draws from is held by reference and must outlive it; answer_ stays
// empty until something decides the box's answer.
class MessageBoxWindow {
 public:
  // closeAnswer_ is what the box ends with when no button is pressed.
  MessageBoxWindow(Desktop& desktop, const MessageBoxRequest& request)
      : desktop_(desktop),
        request_(request),
        closeAnswer_(messageBoxCloseAnswer(request.type)),
        layout_(layOutMessageBox(request.text, request.caption, request.type, desktop.dpi())) {}
  // The window's procedure refers to this object: the window goes first, however the box ends.
  ~MessageBoxWindow() { Destroy(); }
  // Not copyable, since the window procedure captures this object's address.
  MessageBoxWindow(const MessageBoxWindow&) = delete;
  MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

  // Creates and shows the box; false when the window could not be made.
  bool Show() {
    // The class is registered on the first box shown on this desktop.
    if (!desktop_.isClassRegistered(kMessageBoxClassName))
      desktop_.registerClass(WindowClass{kMessageBoxClassName, 0, {}, std::nullopt, IDC_ARROW});
    // The place is worked out before creation, since the size comes from the layout.
    const RECT place = Place();
    hwnd_ = desktop_.createWindow(0, kMessageBoxClassName, request_.caption, WS_POPUP | WS_CLIPCHILDREN, place.left,
                                  place.top, place.width(), place.height(), request_.owner);
    if (!hwnd_) return false;
    // From here on the window's messages reach Handle through this, which is why the destructor
    // destroys the window first.
    desktop_.setWindowProc(hwnd_, [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
      return Handle(hwnd, msg, wParam, lParam);
    });
    desktop_.showWindow(hwnd_, SW_SHOW);
    // Activated and focused so the keys come to the box, as Key expects.
    desktop_.setActiveWindow(hwnd_);
    desktop_.setFocus(hwnd_);
    return true;
  }

  HWND Handle() const { return hwnd_; }
  bool Answered() const { return answer_.has_value(); }
  // A box not yet answered reports its close answer.
  int Answer() const { return answer_.value_or(closeAnswer_); }
  // An answer already given is kept; otherwise the close answer is recorded, which ends the loop.
  void Close() { answer_ = answer_.value_or(closeAnswer_); }
  void Destroy() {
    // The window may already be gone (destroyed from outside), so it is checked before destroying.
    if (hwnd_ && desktop_.isWindow(hwnd_)) desktop_.destroyWindow(hwnd_);
    hwnd_ = {};
  }

 private:
  // Centred on the owner's window (on the work area without one), then inside the work area.
  RECT Place() const {
    const RECT work = desktop_.workArea();
    const HWND top = request_.owner ? desktop_.topLevelOf(request_.owner) : HWND{};
    // An owner that is not visible is ignored and the box centres on the work area.
    const RECT around = top && desktop_.isWindowVisible(top) ? desktop_.windowRect(top) : work;
    const gdi::Size size = layout_.size;
    // An 800-pixel-wide owner at x = 100 and a 300-pixel box give left = 100 + 250 = 350.
    const RECT centred = RECT::fromSize(around.left + (around.width() - size.cx) / 2,
                                        around.top + (around.height() - size.cy) / 2, size.cx, size.cy);
    return keepInWorkArea(centred, work);
  }

  LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
      case WM_NCHITTEST: {
        const POINT at = desktop_.screenToClient(hwnd, pointFromLParam(lParam));
        // The caption bar answers HTCAPTION for defWindowProc to treat as a title bar; the close
        // button stays client area, so presses on it come as WM_LBUTTONDOWN.
        if (layout_.caption.contains(at) && !layout_.closeButton.contains(at)) return HTCAPTION;
        return HTCLIENT;
      }
      // Claims the background as erased; Paint fills the whole window itself.
      case WM_ERASEBKGND: return 1;
      case WM_PAINT: {
        PaintDC dc(desktop_, hwnd);
        if (dc) Paint(*dc);
        return 0;
      }
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
      // These change the caption colour and the focus dots, so the box repaints and still lets
      // defWindowProc handle them.
      case WM_ACTIVATE: Redraw(); break;
      case WM_KEYDOWN: Key(UINT(wParam)); return 0;
      case WM_LBUTTONDOWN: {
        // A press outside every part starts nothing.
        pressed_ = PartAt(pointFromLParam(lParam));
        if (pressed_ == kNoPart) return 0;
        // Pressing a button also gives it the keyboard focus; the close button leaves the focus
        // where it was.
        if (pressed_ >= 0) focused_ = pressed_;
        over_ = true;
        // Capture keeps moves and the release coming even when the pointer leaves the box.
        desktop_.setCapture(hwnd);
        Redraw();
        return 0;
      }
      case WM_MOUSEMOVE:
        if (pressed_ != kNoPart) {
          // The pressed part looks down only while the pointer is over it; redraws happen only
          // when that changes.
          const bool over = PartAt(pointFromLParam(lParam)) == pressed_;
          if (over != over_) {
            over_ = over;
            Redraw();
          }
        }
        return 0;
      case WM_LBUTTONUP: {
        const int part = pressed_;
        pressed_ = kNoPart;
        if (desktop_.capture() == hwnd) desktop_.releaseCapture();
        // pressed_ is cleared before capture is released, so a WM_CAPTURECHANGED arriving then
        // finds nothing to cancel; the part acts only when released over itself, so dragging off
        // it cancels.
        if (part != kNoPart && PartAt(pointFromLParam(lParam)) == part) Press(part);
        Redraw();
        return 0;
      }
      case WM_CAPTURECHANGED:
      case WM_CANCELMODE:
        // Losing capture or a cancel-mode request drops a press without answering.
        if (pressed_ != kNoPart) {
          pressed_ = kNoPart;
          Redraw();
        }
        break;
      // Never passed on: the box only records its answer, and the loop destroys the window.
      case WM_CLOSE: Close(); return 0;
      case WM_DESTROY:
        // Destroyed from outside (its owner went): the box answers as closed, and its loop,
        // which may be waiting for a message, gets one.
        if (!answer_) {
          Close();
          // lParam carries this box's handle so that the loop can tell its own wake-up from other
          // WM_NULL messages.
          desktop_.postThreadMessage(WM_NULL, 0, toLParam(hwnd));
        }
        break;
      default: break;
    }
    return desktop_.defWindowProc(hwnd, msg, wParam, lParam);
  }

  void Key(UINT key) {
    const int count = int(layout_.buttons.size());
    // The high bit of the key state is set while the key is down.
    const bool shift = (desktop_.keyState(VK_SHIFT) & 0x8000) != 0;
    switch (key) {
      case VK_RETURN:
      case VK_SPACE: Press(focused_); return;
      case VK_ESCAPE: Close(); return;
      // Adding count - 1 instead of subtracting keeps the index non-negative: with two buttons and
      // focus on 0, Shift+Tab gives (0 + 1) % 2 = 1; with one button focus stays on 0.
      case VK_TAB: focused_ = (focused_ + (shift ? count - 1 : 1)) % count; break;
      case VK_LEFT:
      case VK_UP: focused_ = (focused_ + count - 1) % count; break;
      case VK_RIGHT:
      case VK_DOWN: focused_ = (focused_ + 1) % count; break;
      default: return;
    }
    Redraw();
  }

  // kNoPart, and any index outside the row, do nothing.
  void Press(int part) {
    if (part == kClosePart) Close();
    else if (part >= 0 && part < int(layout_.buttons.size())) answer_ = layout_.buttons[size_t(part)].id;
  }

  int PartAt(POINT at) const {
    // The close button is tested first.
    if (layout_.closeButton.contains(at)) return kClosePart;
    for (size_t i = 0; i < layout_.buttons.size(); ++i)
      if (layout_.buttons[i].rect.contains(at)) return int(i);
    return kNoPart;
  }

  void Redraw() {
    // The whole window, without erasing.
    if (hwnd_) desktop_.invalidateRect(hwnd_, nullptr, false);
  }

  void Paint(gdi::DeviceContext& dc) const {
    using gdi::sysColor;
    const RECT whole{0, 0, layout_.size.cx, layout_.size.cy};
    // The caption's colours depend on whether the box is the active window.
    const bool active = desktop_.activeWindow() == hwnd_;
    dc.fillRect(whole, sysColor(gdi::COLOR_WINDOW));
    dc.frameRect(whole, sysColor(gdi::COLOR_3DDKSHADOW));
    dc.setBackgroundMode(gdi::BackgroundMode::Transparent);

    // The caption bar: the caption, and the close button at its end.
    dc.fillRect(layout_.caption, sysColor(active ? gdi::COLOR_ACTIVECAPTION : gdi::COLOR_INACTIVECAPTION));
    const gdi::Color captionText = sysColor(active ? gdi::COLOR_CAPTIONTEXT : gdi::COLOR_INACTIVECAPTIONTEXT);
    dc.setFont(layout_.captionFont);
    dc.setTextColor(captionText);
    RECT title = layout_.caption;
    // The title starts a third of the caption height in, stops at the close button, and is cut
    // with an ellipsis when too long.
    title.left += layout_.caption.height() / 3;
    title.right = layout_.closeButton.left;
    dc.drawText(request_.caption, title,
                gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX | gdi::DT_END_ELLIPSIS);
    // The close button darkens only while pressed with the pointer still on it.
    if (pressed_ == kClosePart && over_) dc.fillRect(layout_.closeButton, sysColor(gdi::COLOR_3DSHADOW));
    // The cross is inset 30% on each side: a 24-pixel close button gives 24 * 3 / 10 = 7, a
    // 10-pixel cross, and a pen of max(1, 10 / 6) = 1.
    const RECT cross = layout_.closeButton.inflatedBy(-layout_.closeButton.width() * 3 / 10,
                                                      -layout_.closeButton.height() * 3 / 10);
    dc.setPen(gdi::Pen{captionText, std::max(1, cross.width() / 6)});
    dc.moveTo(cross.left, cross.top);
    dc.lineTo(cross.right, cross.bottom);
    // Starting at right - 1 and ending at left - 1 mirrors the first stroke over the same columns
    // when, as in GDI, a line leaves out its end point.
    dc.moveTo(cross.right - 1, cross.top);
    dc.lineTo(cross.left - 1, cross.bottom);

    PaintIcon(dc);
    dc.setFont(layout_.textFont);
    dc.setTextColor(sysColor(gdi::COLOR_WINDOWTEXT));
    // A copy, since drawText takes a rectangle it may change.
    RECT text = layout_.text;
    dc.drawText(request_.text, text, kMessageBoxTextFormat);

    dc.fillRect(layout_.buttonStrip, sysColor(gdi::COLOR_BTNFACE));
    for (size_t i = 0; i < layout_.buttons.size(); ++i) PaintButton(dc, int(i));
  }

  void PaintButton(gdi::DeviceContext& dc, int index) const {
    using gdi::sysColor;
    const MessageBoxButton& button = layout_.buttons[size_t(index)];
    const bool focused = index == focused_;
    const bool down = index == pressed_ && over_;
    RECT face = button.rect;
    dc.fillRect(face, sysColor(gdi::COLOR_BTNFACE));
    // The focused button's face shrinks by one pixel inside its outline.
    if (focused) {
      // The button Enter presses wears a dark outline.
      dc.frameRect(face, sysColor(gdi::COLOR_3DDKSHADOW));
      face = face.inflatedBy(-1, -1);
    }
    // Pressed, the face is a flat shadow frame; otherwise two bevels make it look raised.
    if (down) {
      gdi::drawBevelFrame(dc, face, sysColor(gdi::COLOR_3DSHADOW), sysColor(gdi::COLOR_3DSHADOW));
    } else {
      gdi::drawBevelFrame(dc, face, sysColor(gdi::COLOR_3DHIGHLIGHT), sysColor(gdi::COLOR_3DDKSHADOW));
      gdi::drawBevelFrame(dc, face.inflatedBy(-1, -1), sysColor(gdi::COLOR_3DLIGHT), sysColor(gdi::COLOR_3DSHADOW));
    }
    dc.setFont(layout_.textFont);
    dc.setTextColor(sysColor(gdi::COLOR_BTNTEXT));
    // A pressed label shifts one pixel right and down.
    RECT label = down ? face.offsetBy(1, 1) : face;
    dc.drawText(button.label, label, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
    // The dotted focus frame shows only while the box window itself holds the keyboard focus.
    if (focused && desktop_.focus() == hwnd_) {
      const int inset = std::max(3, face.height() / 6);
      gdi::drawDottedFrame(dc, face.inflatedBy(-inset, -inset), sysColor(gdi::COLOR_BTNTEXT));
    }
  }

  // A disc of the kind's colour with its mark.
  void PaintIcon(gdi::DeviceContext& dc) const {
    if (layout_.iconKind == MessageBoxIcon::None) return;
    struct Look {
      gdi::Color disc;
      gdi::Color mark;
      const char* text;
    };
    Look look{};
    switch (layout_.iconKind) {
      case MessageBoxIcon::Error: look = {gdi::rgb(204, 32, 32), gdi::rgb(255, 255, 255), "X"}; break;
      case MessageBoxIcon::Warning: look = {gdi::rgb(240, 190, 30), gdi::rgb(0, 0, 0), "!"}; break;
      case MessageBoxIcon::Information: look = {gdi::rgb(30, 90, 200), gdi::rgb(255, 255, 255), "i"}; break;
      case MessageBoxIcon::Question: look = {gdi::rgb(30, 90, 200), gdi::rgb(255, 255, 255), "?"}; break;
      case MessageBoxIcon::None: return;
    }
    dc.setPen(gdi::Pen{look.disc, 1});
    dc.setBrush(gdi::Brush{look.disc});
    dc.ellipse(layout_.icon);
    gdi::FontSpec markSpec = layout_.captionFont.fontSpec();
    // The mark uses the caption font's face and weight at 5/8 of the icon's height: a 32-pixel
    // icon gives -20.
    markSpec.height = -layout_.icon.height() * 5 / 8;
    dc.setFont(gdi::Font(markSpec));
    dc.setTextColor(look.mark);
    RECT mark = layout_.icon;
    dc.drawText(look.text, mark, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
  }

  Desktop& desktop_;
  // Held by reference: runMessageBoxWindow's request outlives the box.
  const MessageBoxRequest& request_;
  const int closeAnswer_;
  const MessageBoxLayout layout_;
  HWND hwnd_{};
  int focused_ = 0;
  int pressed_ = kNoPart;
  bool over_ = false;
  std::optional<int> answer_;
};

}  // namespace

int runMessageBoxWindow(Desktop& desktop, const MessageBoxRequest& request, std::stop_token closing) {
  MessageBoxWindow box(desktop, request);
  // A box closed before it opens, or whose window cannot be made, answers as closed without
  // running a loop.
  if (closing.stop_requested() || !box.Show()) return messageBoxCloseAnswer(request.type);
  const HWND hwnd = box.Handle();
  // From the thread that asks for the end: the box closes through its own queue.
  const std::stop_callback close(closing, [&desktop, hwnd] { desktop.postMessage(hwnd, WM_CLOSE); });
  std::vector<MSG> forTheLoopOutside;
  std::optional<int> quitCode;
  // On every way out of the loop, the held messages are posted again in their order and then a
  // received quit, so that the loop outside sees them too.
  const sys::ScopeExit handBack([&] {
    for (const MSG& message : forTheLoopOutside)
      desktop.postThreadMessage(message.message, message.wParam, message.lParam);
    if (quitCode) desktop.postQuitMessage(*quitCode);
  });
  while (!box.Answered()) {
    MSG message;
    // getMessage fails on a quit: its code is kept to post again, and the box ends with its close
    // answer.
    if (!desktop.getMessage(message)) {
      quitCode = int(message.wParam);
      box.Close();
      break;
    }
    if (!message.hwnd) {
      // The box's own wake-up once its window went (WM_DESTROY), or one for the loop outside.
      const bool boxGone = message.message == WM_NULL && message.lParam == toLParam(hwnd);
      if (!boxGone) forTheLoopOutside.push_back(message);
      continue;
    }
    // Keys are the box's (it has the focus) and it answers them as they go down: no
    // characters are made from them, which would outlive the box in the queue.
    desktop.dispatchMessage(message);
  }
  // The window goes before the answer is read; the destructor would call Destroy again, which then
  // does nothing.
  box.Destroy();
  return box.Answer();
}

MessageBoxAnswerer messageBoxWindowAnswerer(std::stop_token closing) {
  // The token is copied into the answerer; a stop already requested answers as closed without
  // making a window.
  return [closing](const MessageBoxRequest& request) {
    if (closing.stop_requested()) return messageBoxCloseAnswer(request.type);
    return runMessageBoxWindow(Desktop::current(), request, closing);
  };
}

}  // namespace user
