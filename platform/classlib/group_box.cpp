/*
 * Draws a group box: a filled background, an etched frame whose top edge runs through the middle
 * of the caption line, and the caption blanked out over the frame. AlignRect keeps aligned
 * children inside the frame and below the caption, and the box realigns them whenever the caption
 * or font changes.
 */
#include "platform/classlib/group_box.h"

#include "platform/classlib/class_builder.h"
#include "platform/classlib/control_frame.h"
#include "platform/user/messages.h"

namespace classlib {

using namespace user;

const ClassInfo& TGroupBox::ClassType() {
  static const ClassInfo info = ClassBuilder<TGroupBox>("TGroupBox", TCustomControl::ClassType())
                                    .String("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption)
                                    .Creatable()
                                    .Build();
  return info;
}

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  // The default size is 185 by 105 pixels, with the parent's colour.
  SetBounds(0, 0, 185, 105);
  SetParentColor(true);
}

void TGroupBox::WndProc(TMessage& message) {
  TCustomControl::WndProc(message);
  // The base handles the message first, so the new text or font is in place when AlignRect
  // measures it.
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED) Realign();
}

gdi::Rect TGroupBox::AlignRect() const {
  gdi::Rect r = ClientRect();
  const int captionHeight = gdi::Font(Font().LogicalFont()).metrics().height;
  // Suppose the caption font is 16 pixels high in a 185x105 client area. The children then get {2,
  // 16, 183, 103}.
  return {r.left + 2, r.top + captionHeight, r.right - 2, r.bottom - 2};
}

void TGroupBox::Paint() {
  TCanvas& c = Canvas();
  const gdi::Rect r = ClientRect();
  c.BrushColor = Color();
  c.FillRect(r);
  const int textHeight = c.TextHeight("0");
  // The frame starts half a text height down, so the caption's line of text is centred on the top
  // edge.
  const gdi::Rect frame{r.left, r.top + textHeight / 2, r.right, r.bottom};
  Draw3DFrame(c, frame, clBtnShadow, clBtnHighlight);
  // A second frame one pixel inside, with the colours swapped, gives the etched look.
  Draw3DFrame(c, frame.inflatedBy(-1, -1), clBtnHighlight, clBtnShadow);
  if (!Caption().empty()) {
    const gdi::Size size = c.TextExtent(Caption());
    const gdi::Rect text = gdi::Rect::fromSize(8, 0, size.cx + 2, size.cy);
    // The brush still holds the box colour, so this blanks the frame behind the caption, one pixel
    // wider than the text, which starts at x = 9.
    c.FillRect(text);
    c.TextOut(9, 0, Caption());
  }
}

}  // namespace classlib
