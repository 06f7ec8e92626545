// The skinned list view's keyboard-focus cue: while the view has the focus, a dotted outline is
// drawn over the platform's rows, around the focused row (else the first selected one) in the
// skin's selected-row text colour, or, with no such row in sight, just inside the rows' area
// in the view's text colour, so tabbing into the table, an empty one too, always shows where
// the focus went.
#include <algorithm>

#include "platform/classlib/colors.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/dotted_frame.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/window_dc.h"
#include "skin/controls/skin_list_view.h"
#include "skin/data/plain_look.h"

namespace skin {

namespace cc = controls;
using classlib::TMessage;
using user::Desktop;

std::optional<TbsSkinCustomListView::FocusCue> TbsSkinCustomListView::CurrentFocusCue() {
  if (!WindowHandle() || !Focused()) return std::nullopt;
  Desktop& d = Desktop::current();
  const cc::ListView view(WindowHandle());
  const bool report = ViewStyle() == classlib::vsReport;
  Rect rows = d.clientRect(WindowHandle());
  if (report && headerHandle_ && d.isWindowVisible(headerHandle_))
    rows.top = std::max(rows.top, d.boundsInParent(headerHandle_).bottom);
  const gdi::Color text = classlib::ColorToRGB(Font().Color());
  int row = view.focusedIndex();
  if (row < 0) row = view.selectedIndex();
  if (row >= 0) {
    // The platform outlines its focused row on the same rectangle; this outline covers it.
    const Rect r = view.itemRect(row, report ? cc::LVIR_SELECTBOUNDS : cc::LVIR_LABEL);
    if (!r.intersection(rows).isEmpty()) {
      const gdi::Color selectedText = rowColors_.selectionText.value_or(plain::SelectedTextColor());
      return FocusCue{r, view.isSelected(row) ? selectedText : text};
    }
  }
  return FocusCue{rows.inflatedBy(-1, -1), text};
}

void TbsSkinCustomListView::PaintWithFocusCue(TMessage& message) {
  const std::optional<FocusCue> cue = CurrentFocusCue();
  if (message.WParam != 0) {
    // Painting into a given context: the rows, then the cue, nothing remembered.
    classlib::TListView::WndProc(message);
    if (cue) gdi::drawDottedFrame(*user::fromWParam<gdi::DeviceContext>(message.WParam), cue->rect, cue->colour);
    return;
  }
  Desktop& d = Desktop::current();
  const std::optional<Rect> rect = cue ? std::optional<Rect>(cue->rect) : std::nullopt;
  if (rect != drawnFocusCue_) {
    // The old outline is painted over and the new one drawn whole.
    for (const std::optional<Rect>& r : {drawnFocusCue_, rect}) {
      if (r) d.invalidateRect(WindowHandle(), &*r, false);
    }
  }
  user::PaintDC dc(d, WindowHandle());
  message.Result = 0;
  if (!dc) return;
  message.WParam = user::toWParam(dc.hdc());
  classlib::TListView::WndProc(message);
  message.WParam = 0;
  if (cue) gdi::drawDottedFrame(*dc, cue->rect, cue->colour);
  drawnFocusCue_ = rect;
}

}  // namespace skin
