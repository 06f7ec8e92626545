/*
 * Paints a caption in the control's colour with the chosen alignment, on one line or word-wrapped.
 * With AutoSize on, the label resizes to its measured caption when AutoSize is turned on, when its
 * text or font changes, and not while loading. Caption, Alignment, AutoSize and WordWrap are
 * published.
 */
#include "platform/classlib/label.h"

#include "platform/classlib/class_builder.h"
#include "platform/classlib/control_frame.h"
#include "platform/user/messages.h"

namespace classlib {

using namespace user;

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
  // While loading, the stored bounds stand and are not overwritten by a measured size.
  if (!autoSize_ || IsLoading()) return;
  // The caption is measured as one block with the current font; the label keeps its position and
  // takes the measured width and height.
  const gdi::Size size = gdi::Font(Font().LogicalFont()).measure(Caption());
  SetBounds(Left(), Top(), size.cx, size.cy);
}

void TLabel::WndProc(TMessage& message) {
  TCustomControl::WndProc(message);
  // The base handles the change first, so AdjustSize measures the new text or font.
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED) AdjustSize();
}

void TLabel::Paint() {
  TCanvas& c = Canvas();
  const gdi::Rect r = ClientRect();
  c.BrushColor = Color();
  c.FillRect(r);
  // A disabled label draws its text in the system grey text colour.
  if (!Enabled()) c.Font().SetColor(clGrayText);
  // DT_NOPREFIX shows '&' literally instead of underlining the next character.
  unsigned format = AlignmentFormat(alignment_) | gdi::DT_NOPREFIX;
  format |= wordWrap_ ? gdi::DT_WORDBREAK : gdi::DT_SINGLELINE;
  c.TextRect(r, Caption(), format);
}

}  // namespace classlib
