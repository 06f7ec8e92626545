/*
 * Turns mouse messages and key presses into a pressed look and clicks for a push button. The press
 * logic lives in its TPushButtonInput member. WndProc and the key handlers feed that member and
 * repaint whenever its state may have changed. Paint reads ShowsDown to choose a raised or sunken
 * frame, and Click fires only when the input object reports a click.
 */
#include "platform/classlib/button.h"

#include "platform/classlib/class_builder.h"
#include "platform/classlib/control_frame.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"

namespace classlib {

using namespace user;

const ClassInfo& TButton::ClassType() {
  static const ClassInfo info = ClassBuilder<TButton>("TButton", TCustomControl::ClassType())
                                    .String("Caption", &TButton::Caption, &TButton::SetCaption)
                                    .Creatable()
                                    .Build();
  return info;
}

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
  clickEvents_ = false;  // the input decides the clicks
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A press takes the focus first when the control can accept it, so Paint then draws the
      // focus rectangle.
      if (CanFocus()) SetFocus();
      input_.Press();
      Invalidate();
      break;
    case WM_MOUSEMOVE:
      // Repaints only when Drag returns true, passing whether the cursor is still inside the
      // client area.
      if (input_.Drag(ClientRect().contains(pointFromLParam(message.LParam)))) Invalidate();
      break;
    case WM_LBUTTONUP: {
      input_.Drag(ClientRect().contains(pointFromLParam(message.LParam)));
      const bool click = input_.Release();
      Invalidate();
      // The base class sees the release before Click runs, and the early return keeps the message
      // from reaching the base a second time below.
      TCustomControl::WndProc(message);
      if (click) Click();
      return;
    }
    case WM_KILLFOCUS:
      // Losing the focus abandons any press that is still in progress.
      input_.Cancel();
      Invalidate();
      break;
    case WM_SETFOCUS:
      Invalidate();
      break;
    default: break;
  }
  TCustomControl::WndProc(message);
}

void TButton::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  switch (input_.KeyDown(key)) {
    case TPushButtonInput::KeyResult::Pressed:
      key = 0;
      Invalidate();
      break;
    case TPushButtonInput::KeyResult::Click:
      key = 0;
      Click();
      break;
    default: break;
  }
}

void TButton::KeyUp(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  if (input_.KeyUp(key) == TPushButtonInput::KeyResult::Click) {
    key = 0;
    Invalidate();
    Click();
  }
}

void TButton::Paint() {
  TCanvas& c = Canvas();
  const gdi::Rect r = ClientRect();
  c.BrushColor = Color();
  c.FillRect(r);
  const bool down = input_.ShowsDown();
  if (down) {
    Draw3DFrame(c, r, clBtnShadow, clBtnHighlight);
  } else {
    Draw3DFrame(c, r, clBtnHighlight, cl3DDkShadow);
    Draw3DFrame(c, r.inflatedBy(-1, -1), clBtnFace, clBtnShadow);
  }
  // A pressed button shifts its caption one pixel right and down, so the text appears to sink with
  // the frame.
  gdi::Rect text = down ? r.offsetBy(1, 1) : r;
  if (!Enabled()) c.Font().SetColor(clGrayText);
  c.TextRect(text, Caption(), gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  if (Focused()) c.FrameRect(r.inflatedBy(-4, -4));
}

}  // namespace classlib
