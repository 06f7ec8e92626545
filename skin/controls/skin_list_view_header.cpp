// The skinned list view's column header: the header window's procedure is taken over when the
// platform list view creates it; painting, erasing and its width are answered here, everything
// else (dividers, dragging, clicks) stays the header's own.
#include <algorithm>
#include <vector>

#include "platform/controls/control_messages.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/window_dc.h"
#include "skin/controls/skin_list_view.h"
#include "skin/data/glyphs.h"
#include "skin/data/skin_control_records.h"
#include "skin/look/button_look.h"

namespace skin {

namespace cc = controls;
using user::Desktop;

namespace {
// The caption's text area starts this many pixels in from each side of the section bitmap, so an
// 80-pixel section leaves 70 pixels for text (5 to 75).
constexpr int kCaptionInset = 5;
constexpr int kHeaderExtraWidth = 4;
}  // namespace

// Releasing first puts back the procedure of any header captured before, so defHeaderProc_ always
// holds the procedure of the window in headerHandle_; every message not answered here is passed on
// to it.
void TbsSkinCustomListView::CaptureHeader(user::HWND header) {
  ReleaseHeader();
  headerHandle_ = header;
  defHeaderProc_ = Desktop::current().setWindowProc(
      header, [this](user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam) {
        return HeaderWndProc(hwnd, msg, wParam, lParam);
      });
}

// The saved procedure is put back only while a desktop is current and the window still exists.
// Both fields are cleared either way, so a second call does nothing.
void TbsSkinCustomListView::ReleaseHeader() {
  if (!headerHandle_) return;
  Desktop* d = Desktop::currentOrNull();
  if (d != nullptr && d->isWindow(headerHandle_)) d->setWindowProc(headerHandle_, defHeaderProc_);
  headerHandle_ = {};
  defHeaderProc_ = nullptr;
}

user::LRESULT TbsSkinCustomListView::HeaderWndProc(user::HWND hwnd, user::UINT msg, user::WPARAM wParam,
                                                   user::LPARAM lParam) {
  Desktop& d = Desktop::current();
  switch (msg) {
    case user::WM_WINDOWPOSCHANGING: {
      // The header reaches 4 pixels past the place the list view gives it.
      if (auto* pos = user::fromLParam<user::WINDOWPOS>(lParam)) pos->cx += kHeaderExtraWidth;
      // Returned without calling the header's own procedure, so the widened position goes through
      // as changed here.
      return 0;
    }
    case user::WM_PAINT:
      // wParam may carry no context; PaintHeader then opens its own paint context on the header.
      PaintHeader(user::fromWParam<gdi::DeviceContext>(wParam));
      return 0;
    case user::WM_ERASEBKGND:
      // Reports the background as erased, so it is left as is; the sections and the rest band
      // cover the header when painted.
      return 1;
    case user::WM_DESTROY:
    case user::WM_NCDESTROY: {
      // Copied before ReleaseHeader clears defHeaderProc_, so the final WM_NCDESTROY still reaches
      // the header's own procedure.
      const user::WindowProc own = defHeaderProc_;
      if (msg == user::WM_NCDESTROY) ReleaseHeader();
      return Desktop::callWindowProc(own, hwnd, msg, wParam, lParam);
    }
    default:
      break;
  }
  // The header handles the click first; the window is checked again afterwards because that call
  // may have destroyed it.
  const user::LRESULT result = Desktop::callWindowProc(defHeaderProc_, hwnd, msg, wParam, lParam);
  if (msg == user::WM_LBUTTONDOWN && d.isWindow(hwnd)) {
    const gdi::Point p{user::GET_X_LPARAM(lParam), user::GET_Y_LPARAM(lParam)};
    // The pressed section is found by display position, the same index PaintHeader compares with
    // its loop counter.
    activeSection_ = -1;
    const int count = int(d.sendMessage(hwnd, cc::HDM_GETITEMCOUNT));
    for (int i = 0; i < count; ++i) {
      if (GetHeaderSectionRect(i).contains(p)) {
        activeSection_ = i;
        break;
      }
    }
    cc::HDHITTESTINFO hit;
    hit.pt = p;
    d.sendMessage(hwnd, cc::HDM_HITTEST, 0, user::toLParam(&hit));
    // A press on a divider (resizing) still records the section but does not show it pressed.
    headerDown_ = hit.flags != cc::HHT_ONDIVIDER;
    d.invalidateRect(hwnd, nullptr, true);
  } else if (msg == user::WM_LBUTTONUP && d.isWindow(hwnd)) {
    // Any button release over the header clears the pressed look, whichever section it lands on.
    headerDown_ = false;
    activeSection_ = -1;
    d.invalidateRect(hwnd, nullptr, true);
  }
  return result;
}

// With column dragging on, display position i is mapped to its item index through
// HDM_ORDERTOINDEX; otherwise both are the same. Without a header the empty rectangle is returned.
Rect TbsSkinCustomListView::GetHeaderSectionRect(int i) const {
  Rect r;
  if (!headerHandle_) return r;
  Desktop& d = Desktop::current();
  const int item =
      ColumnDrag() ? int(d.sendMessage(headerHandle_, cc::HDM_ORDERTOINDEX, user::WPARAM(i))) : i;
  d.sendMessage(headerHandle_, cc::HDM_GETITEMRECT, user::WPARAM(item), user::toLParam(&r));
  return r;
}

// Run before each drawing, so a changed skin is picked up. Three outcomes: index -1 (no skin data,
// an empty skin or no such name) for the plain look; a button record with its picture; or an index
// whose record is of another class, leaving headerRecord_ null.
void TbsSkinCustomListView::LookupHeaderSkin() {
  headerSkinIndex_ =
      skinData_ != nullptr && !skinData_->SkinEmpty ? skinData_->FindSkinControl(headerSkinDataName_) : -1;
  headerRecord_ = nullptr;
  headerPicture_ = nullptr;
  if (headerSkinIndex_ == -1) return;
  const auto* r = dynamic_cast<const TbsDataSkinButtonControl*>(
      skinData_->SkinControls[std::size_t(headerSkinIndex_)].get());
  if (r == nullptr) return;
  headerRecord_ = r;
  // The picture can be null; the look functions receive it as found.
  headerPicture_ = skinData_->ActivePicture(r->pictureindex);
}

void TbsSkinCustomListView::PaintHeader(gdi::DeviceContext* dc) {
  if (dc == nullptr) {
    user::PaintDC paint(Desktop::current(), headerHandle_);
    if (paint) PaintHeader(&*paint);
    return;
  }
  Desktop& d = Desktop::current();
  const int count = int(d.sendMessage(headerHandle_, cc::HDM_GETITEMCOUNT));
  // bottom starts at the header's client height and each section overwrites it with its own
  // height, so the rest band matches the last section, or the whole header when there are no
  // sections.
  int right = 0, bottom = d.clientRect(headerHandle_).height();
  for (int i = 0; i < count; ++i) {
    const Rect r = GetHeaderSectionRect(i);
    const int column =
        ColumnDrag() ? int(d.sendMessage(headerHandle_, cc::HDM_ORDERTOINDEX, user::WPARAM(i))) : i;
    DrawHeaderSection(*dc, column, r, i == activeSection_ && headerDown_);
    right = std::max(right, r.right);
    bottom = r.height();
  }
  // The rest spans from the rightmost section's edge to one pixel past the header's window width:
  // sections ending at 300 in a 404-pixel header give 300 to 405.
  const Rect rest{right, 0, d.windowRect(headerHandle_).width() + 1, bottom};
  if (rest.left < rest.right) PaintHeaderRest(*dc, rest);
}

void TbsSkinCustomListView::PaintHeaderRest(gdi::DeviceContext& dc, const Rect& area) {
  LookupHeaderSkin();
  if (headerSkinIndex_ == -1) {
    DrawHeaderRestLook(dc, area);
  } else if (headerRecord_) {
    DrawHeaderRestLook(dc, *headerRecord_, headerPicture_, area);
  }
}

void TbsSkinCustomListView::DrawHeaderSection(gdi::DeviceContext& target, int column, const Rect& r,
                                              bool pressed) {
  const int w = r.width(), h = r.height();
  // Zero-width sections, such as hidden columns, are skipped before a bitmap is made.
  if (w < 1 || h < 1) return;
  // Each section is composed off-screen in a bitmap of its own size and copied to the header in
  // one bitBlt at the end.
  gdi::Bitmap bitmap(w, h);
  gdi::DeviceContext dc(bitmap);
  LookupHeaderSkin();
  const Rect all{0, 0, w, h};
  const LookState state{.pressed = pressed};
  if (headerSkinIndex_ == -1) {
    DrawHeaderSectionLook(dc, all, state);
  } else if (headerRecord_) {
    DrawHeaderSectionLook(dc, *headerRecord_, headerPicture_, all, state);
  } else {
    dc.setTextColor(0);  // a record of another class: no image, black text
  }
  // Set after the look so the caption is drawn in the view's font whatever the look selected.
  dc.setFont(PlatformFont());
  // A handler replaces the default caption entirely and draws into the section bitmap, whose
  // rectangle starts at 0,0.
  if (OnDrawHeaderSection) {
    OnDrawHeaderSection(dc, column, pressed, all);
  } else {
    DrawHeaderCaption(dc, column, w, h);
  }
  target.bitBlt(r.left, r.top, w, h, bitmap, 0, 0);
}

void TbsSkinCustomListView::DrawHeaderCaption(gdi::DeviceContext& dc, int column, int width, int height) {
  cc::HDITEM item;
  item.mask = cc::HDI_TEXT | cc::HDI_FORMAT;
  // The item is fetched by column (item index), not by display position.
  Desktop::current().sendMessage(headerHandle_, cc::HDM_GETITEM, user::WPARAM(column), user::toLParam(&item));
  const Rect t{kCaptionInset, 0, width - kCaptionInset, height};
  const std::string text = FitTextWithEllipsis(dc, item.text, t.width());
  const gdi::Size size = dc.textExtent(text);
  int x = t.left;
  const int align = item.fmt & cc::HDF_JUSTIFYMASK;
  // Worked numbers for a 100-pixel section and 40-pixel text: right alignment gives x = 95 - 40 -
  // 10 = 45; centring gives x = 90 / 2 - 20 = 25, measured from 0 rather than from the inset.
  if (align == cc::HDF_RIGHT) {
    x = t.right - size.cx - 10;
  } else if (align == cc::HDF_CENTER) {
    x = t.width() / 2 - size.cx / 2;
  }
  const int y = t.top + t.height() / 2 - size.cy / 2;
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  // Clipping to the inset area keeps right-aligned or overlong text from spilling past the
  // margins.
  dc.intersectClipRect(t);
  dc.textOut(x, y, text);
}

}  // namespace skin
