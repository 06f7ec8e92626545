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
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (CanFocus()) SetFocus();
      down_ = true;
      Invalidate();
      break;
    case WM_LBUTTONUP:
      down_ = false;
      Invalidate();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate();
      break;
    default: break;
  }
  TCustomControl::WndProc(message);
}

void TButton::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == VK_SPACE || key == VK_RETURN) {
    key = 0;
    Click();
  }
}

void TButton::Paint() {
  TCanvas& c = Canvas();
  const gdi::Rect r = ClientRect();
  c.BrushColor = Color();
  c.FillRect(r);
  if (down_) {
    Draw3DFrame(c, r, clBtnShadow, clBtnHighlight);
  } else {
    Draw3DFrame(c, r, clBtnHighlight, cl3DDkShadow);
    Draw3DFrame(c, r.inflatedBy(-1, -1), clBtnFace, clBtnShadow);
  }
  gdi::Rect text = down_ ? r.offsetBy(1, 1) : r;
  if (!Enabled()) c.Font().SetColor(clGrayText);
  c.TextRect(text, Caption(), gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  if (Focused()) c.FrameRect(r.inflatedBy(-4, -4));
}

}  // namespace classlib
