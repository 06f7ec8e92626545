/*
 * Implements the plain controls. Each one registers its published properties, sets default bounds
 * in its constructor and paints itself in system colours through the shared frame and alignment
 * helpers. TButton tracks its down state from mouse messages. TLabel resizes to its caption, and
 * TGroupBox re-aligns its children on text or font changes. TEdit keeps its property values in
 * fields until the platform edit window exists, then applies them as styles or messages.
 */
#include "platform/classlib/stdctrls.h"

#include "platform/classlib/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/gdi/system_colors.h"
#include "platform/gdi/utf8.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace classlib {

using namespace user;

const EnumInfo& AlignmentInfo() {
  // The numbers must match the order of TAlignment: taLeftJustify 0, taRightJustify 1, taCenter 2.
  static const EnumInfo info{"TAlignment", {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}}};
  return info;
}

namespace {

// Draws the left and top edges in topLeft, then goes on from the top-right corner down the right
// edge and back along the bottom in bottomRight. Dark over light looks sunken, and light over dark
// looks raised.
void Draw3DFrame(TCanvas& canvas, const gdi::Rect& r, TColor topLeft, TColor bottomRight) {
  canvas.PenColor = topLeft;
  canvas.MoveTo(r.left, r.bottom - 1);
  canvas.LineTo(r.left, r.top);
  canvas.LineTo(r.right - 1, r.top);
  canvas.PenColor = bottomRight;
  canvas.LineTo(r.right - 1, r.bottom - 1);
  canvas.LineTo(r.left - 1, r.bottom - 1);
}

unsigned AlignmentFormat(TAlignment alignment) {
  // Any value other than taCenter or taRightJustify falls back to left alignment.
  return alignment == taCenter ? gdi::DT_CENTER : alignment == taRightJustify ? gdi::DT_RIGHT : gdi::DT_LEFT;
}

}  // namespace

// ---- TButton ----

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
      // A double click counts as a press too, so a fast second click still shows the button down.
      if (CanFocus()) SetFocus();
      down_ = true;
      Invalidate();
      break;
    case WM_LBUTTONUP:
      down_ = false;
      // The button comes up on any left release, wherever the pointer is.
      Invalidate();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Repaints on focus changes because Paint draws the focus rectangle only while the button is
      // focused.
      Invalidate();
      break;
    default: break;
  }
  TCustomControl::WndProc(message);
}

void TButton::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == VK_SPACE || key == VK_RETURN) {
    // Both keys click on the key press itself, after the base handler has seen the key; the key is
    // then cleared to 0.
    key = 0;
    Click();
  }
}

void TButton::Paint() {
  TCanvas& c = Canvas();
  const gdi::Rect r = ClientRect();
  c.BrushColor = Color();
  c.FillRect(r);
  // When down, the button gets one sunken frame and its caption shifts one pixel right and down.
  // When up, it gets a raised two-pixel bevel.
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

// ---- TLabel ----

const ClassInfo& TLabel::ClassType() {
  static const ClassInfo info =
      ClassBuilder<TLabel>("TLabel", TCustomControl::ClassType())
          .String("Caption", &TLabel::Caption, &TLabel::SetCaption)
          .Enumeration("Alignment", AlignmentInfo(), &TLabel::Alignment, &TLabel::SetAlignment)
          .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
          .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
          .Creatable()
          .Build();
  return info;
}

TLabel::TLabel(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  autoSize_ = value;
  AdjustSize();
}

void TLabel::SetWordWrap(bool value) {
  wordWrap_ = value;
  Invalidate();
}

void TLabel::AdjustSize() {
  // Does nothing unless AutoSize is on and loading has finished. The label keeps its Left and Top
  // and takes the caption's measured size.
  if (!autoSize_ || IsLoading()) return;
  const gdi::Size size = gdi::Font(Font().LogicalFont()).measure(Caption());
  SetBounds(Left(), Top(), size.cx, size.cy);
}

void TLabel::WndProc(TMessage& message) {
  // The base handles the message first, then the size follows the caption and font.
  TCustomControl::WndProc(message);
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED) AdjustSize();
}

void TLabel::Paint() {
  TCanvas& c = Canvas();
  const gdi::Rect r = ClientRect();
  c.BrushColor = Color();
  c.FillRect(r);
  if (!Enabled()) c.Font().SetColor(clGrayText);
  // DT_NOPREFIX shows ampersands as written, and WordWrap chooses between breaking at words and a
  // single line.
  unsigned format = AlignmentFormat(alignment_) | gdi::DT_NOPREFIX;
  format |= wordWrap_ ? gdi::DT_WORDBREAK : gdi::DT_SINGLELINE;
  c.TextRect(r, Caption(), format);
}

// ---- TGroupBox ----

const ClassInfo& TGroupBox::ClassType() {
  static const ClassInfo info = ClassBuilder<TGroupBox>("TGroupBox", TCustomControl::ClassType())
                                    .String("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption)
                                    .Creatable()
                                    .Build();
  return info;
}

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 185, 105);
  SetParentColor(true);
}

void TGroupBox::WndProc(TMessage& message) {
  TCustomControl::WndProc(message);
  // Children are re-aligned because the top margin in AlignRect follows the font's height.
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED) Realign();
}

gdi::Rect TGroupBox::AlignRect() const {
  gdi::Rect r = ClientRect();
  const int captionHeight = gdi::Font(Font().LogicalFont()).metrics().height;
  return {r.left + 2, r.top + captionHeight, r.right - 2, r.bottom - 2};
}

void TGroupBox::Paint() {
  TCanvas& c = Canvas();
  const gdi::Rect r = ClientRect();
  c.BrushColor = Color();
  c.FillRect(r);
  const int textHeight = c.TextHeight("0");
  // The frame starts half a text line down, so the caption crosses its top edge. With a text
  // height of 14, the frame begins at y 7.
  const gdi::Rect frame{r.left, r.top + textHeight / 2, r.right, r.bottom};
  Draw3DFrame(c, frame, clBtnShadow, clBtnHighlight);
  Draw3DFrame(c, frame.inflatedBy(-1, -1), clBtnHighlight, clBtnShadow);
  if (!Caption().empty()) {
    const gdi::Size size = c.TextExtent(Caption());
    const gdi::Rect text = gdi::Rect::fromSize(8, 0, size.cx + 2, size.cy);
    // The caption's background is painted over the frame lines from x 8, 2 pixels wider than the
    // text, and the text starts at x 9.
    c.FillRect(text);
    c.TextOut(9, 0, Caption());
  }
}

// ---- TEdit ----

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
  SetBounds(0, 0, 121, 21);
}

void TEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = controls::kEditClass;
  params.OwnClass = false;
  params.Style |= controls::ES_AUTOHSCROLL;
  // Read-only, password and alignment are fixed as window styles here. The limit and the password
  // character itself are sent once the window exists.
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
    // Only the first code point is sent, so "*" sends 0x2A; an empty decoded string sends 0.
    d.sendMessage(WindowHandle(), controls::EM_SETPASSWORDCHAR, wide.empty() ? 0 : WPARAM(wide[0]), 0);
  }
}

void TEdit::SetMaxLength(int value) {
  // A negative limit is stored as 0. When a window exists, the limit takes effect at once.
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
    Invalidate();
  }
}

void TEdit::SetAlignment(TAlignment value) {
  // Alignment lives only in the window style, so a change rebuilds the window; an unchanged value
  // returns early and skips that.
  if (value == alignment_) return;
  alignment_ = value;
  RecreateWnd();
}

int TEdit::SelStart() const {
  // Without a window, both selection readers return 0.
  if (!WindowHandle()) return 0;
  const LRESULT sel = Desktop::current().sendMessage(WindowHandle(), controls::EM_GETSEL, 0, 0);
  return LOWORD(std::uintmax_t(sel));
}

int TEdit::SelLength() const {
  if (!WindowHandle()) return 0;
  const LRESULT sel = Desktop::current().sendMessage(WindowHandle(), controls::EM_GETSEL, 0, 0);
  // EM_GETSEL packs the start in the low word and the end in the high word, so start 3 and end 8
  // give a length of 5.
  return HIWORD(std::uintmax_t(sel)) - LOWORD(std::uintmax_t(sel));
}

void TEdit::SetSel(int start, int length) {
  // Creates the window if needed. A negative length sends -1 as the end, which SelectAll uses.
  HandleNeeded();
  Desktop::current().sendMessage(WindowHandle(), controls::EM_SETSEL, WPARAM(start),
                                 LPARAM(length < 0 ? -1 : start + length));
}

bool TEdit::Modified() const {
  return WindowHandle() && Desktop::current().sendMessage(WindowHandle(), controls::EM_GETMODIFY, 0, 0) != 0;
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

void TEdit::WndProc(TMessage& message) {
  // The change notification arrives as CN_COMMAND with EN_CHANGE in the high word of WParam. It
  // fires OnChange and is not passed on.
  if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == controls::EN_CHANGE) {
    Change();
    return;
  }
  if (message.Msg == CM_TEXTCHANGED && !WindowHandle()) {
    // Without a window, a text change fires OnChange directly. With one, the message goes on to
    // TWinControl, and Change runs only from EN_CHANGE.
    Change();
    return;
  }
  TWinControl::WndProc(message);
}

}  // namespace classlib
