/*
 * Wraps the platform edit control as a windowed control. Settings live in fields: style flags go
 * into CreateParams, while the length limit and password character are sent in
 * CreateWindowHandleDone once the window exists. Setters send the same messages straight away when
 * a handle exists. Alignment is a creation style, so changing it rebuilds the window. Selection is
 * read back from the window, and the edit's change notifications arrive as CN_COMMAND carrying
 * EN_CHANGE.
 */
#include "platform/classlib/edit.h"

#include "platform/classlib/accessibility.h"
#include "platform/classlib/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/gdi/utf8.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace classlib {

using namespace user;

const ClassInfo& TEdit::ClassType() {
  static const ClassInfo info =
      ClassBuilder<TEdit>("TEdit", TWinControl::ClassType())
          .String("Text", &TEdit::Text, &TEdit::SetTextProperty)
          .Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
          .Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly)
          .String("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar)
          .Enumeration("Alignment", AlignmentInfo(), &TEdit::Alignment, &TEdit::SetAlignment)
          .Event("OnChange", &TEdit::OnChange)
          .Creatable()
          .Build();
  return info;
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  // A freshly made edit is a tab stop, uses the window colour and measures 121 by 21.
  SetBounds(0, 0, 121, 21);
}

void TEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = controls::kEditClass;
  // The window class comes from the controls library's edit class rather than one the class
  // library registers itself.
  params.OwnClass = false;
  params.Style |= controls::ES_AUTOHSCROLL;
  if (readOnly_) params.Style |= controls::ES_READONLY;
  if (!passwordChar_.empty()) params.Style |= controls::ES_PASSWORD;
  if (alignment_ == taCenter) params.Style |= controls::ES_CENTER;
  if (alignment_ == taRightJustify) params.Style |= controls::ES_RIGHT;
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::CreateWindowHandleDone() {
  Desktop& d = Desktop::current();
  d.sendMessage(WindowHandle(), controls::EM_LIMITTEXT, WPARAM(maxLength_), 0);
  if (!passwordChar_.empty()) {
    const std::u32string wide = gdi::decodeUtf8(passwordChar_);
    // Only the first decoded character masks input. For example, "*" sends that character's code,
    // and text that decodes to nothing sends 0.
    d.sendMessage(WindowHandle(), controls::EM_SETPASSWORDCHAR, wide.empty() ? 0 : WPARAM(wide[0]), 0);
  }
}

void TEdit::SetMaxLength(int value) {
  // A negative limit is stored and sent as 0.
  maxLength_ = value < 0 ? 0 : value;
  if (WindowHandle()) Desktop::current().sendMessage(WindowHandle(), controls::EM_LIMITTEXT, WPARAM(maxLength_), 0);
}

void TEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  if (WindowHandle()) Desktop::current().sendMessage(WindowHandle(), controls::EM_SETREADONLY, WPARAM(value), 0);
}

void TEdit::SetPasswordChar(const std::string& value) {
  passwordChar_ = value;
  if (WindowHandle()) {
    const std::u32string wide = gdi::decodeUtf8(value);
    Desktop::current().sendMessage(WindowHandle(), controls::EM_SETPASSWORDCHAR, wide.empty() ? 0 : WPARAM(wide[0]), 0);
    // Repaints so text already shown is drawn with the new mask.
    Invalidate();
  }
}

void TEdit::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  // ES_CENTER and ES_RIGHT are only applied in CreateParams, so the window is recreated to take
  // them.
  RecreateWnd();
}

int TEdit::SelStart() const {
  if (!WindowHandle()) return 0;
  const LRESULT sel = Desktop::current().sendMessage(WindowHandle(), controls::EM_GETSEL, 0, 0);
  // EM_GETSEL packs the start into the low word and the end into the high word. For example,
  // 0x00070003 means start 3 and end 7, so SelLength gives 4.
  return LOWORD(std::uintmax_t(sel));
}

int TEdit::SelLength() const {
  if (!WindowHandle()) return 0;
  const LRESULT sel = Desktop::current().sendMessage(WindowHandle(), controls::EM_GETSEL, 0, 0);
  return HIWORD(std::uintmax_t(sel)) - LOWORD(std::uintmax_t(sel));
}

void TEdit::SetSel(int start, int length) {
  HandleNeeded();
  // A negative length sends -1 as the end; otherwise the end is start plus length. The handle is
  // created first if needed.
  Desktop::current().sendMessage(WindowHandle(), controls::EM_SETSEL, WPARAM(start),
                                 LPARAM(length < 0 ? -1 : start + length));
}

bool TEdit::Modified() const {
  // Without a window, the edit reports itself as unmodified.
  return WindowHandle() && Desktop::current().sendMessage(WindowHandle(), controls::EM_GETMODIFY, 0, 0) != 0;
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

void TEdit::WndProc(TMessage& message) {
  // The notification code sits in the high word of the forwarded WM_COMMAND. Assistive technology
  // hears of the new value before OnChange runs.
  if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == controls::EN_CHANGE) {
    RaiseAccessibleChange(AccEvent::ValueChanged, *this, 0, false);
    Change();
    return;
  }
  // With a window, the EN_CHANGE branch reports changes, so this branch only covers text set while
  // windowless and OnChange is not raised from both.
  if (message.Msg == CM_TEXTCHANGED && !WindowHandle()) {
    Change();
    return;
  }
  TWinControl::WndProc(message);
}

}  // namespace classlib
