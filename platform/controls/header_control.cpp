/*
 * Implements the header control, with one HeaderWindow per window. sections_ is kept in item-index
 * order, and order_ maps display positions to item indexes; every rectangle comes from summing
 * widths along order_. A button press hit-tests and enters Tracking (on a divider) or Pressing (on
 * a body, only with HDS_BUTTONS), then captures the mouse. Mouse moves resize the section, or turn
 * a press into a drag, and button up ends the mode and commits the width, the click or the new
 * order. The parent hears of each step through WM_NOTIFY with an NMHEADER, and a nonzero reply
 * refuses the step where the code checks it.
 */
#include "platform/controls/header_control.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/controls/state_table.h"
#include "platform/gdi/bevel.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/window_dc.h"

namespace controls {

using namespace user;

namespace {

// A new section is left-aligned text of width 0 with no image (-1).
struct Section {
  std::string text;
  int width = 0;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM lParam = 0;
  int image = -1;
};

class HeaderWindow {
 public:
  explicit HeaderWindow(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  Desktop& desktop() const { return Desktop::current(); }
  int count() const { return int(sections_.size()); }
  bool valid(int index) const { return index >= 0 && index < count(); }
  gdi::Rect sectionRect(int index) const;
  int positionOf(int index) const;
  UINT hitTest(gdi::Point pt, int& item) const;
  LRESULT notify(UINT code, int item, HDITEM* pitem = nullptr);
  void changed(int item, UINT mask);

  int insert(int index, const HDITEM& item);
  bool remove(int index);
  bool setItem(int index, const HDITEM& item);
  void getItem(int index, HDITEM& item) const;

  void onButtonDown(gdi::Point pt, bool doubleClick);
  void onMouseMove(gdi::Point pt);
  void onButtonUp(gdi::Point pt);
  void endMode();
  int dropPosition(int x) const;
  void paint(gdi::DeviceContext& dc);

  HWND hwnd_;
  std::vector<Section> sections_;
  // Kept as a permutation of 0..count()-1 by insert, remove, setItem, the drag and
  // HDM_SETORDERARRAY.
  std::vector<int> order_;  // display position -> item index
  gdi::Font font_;
  HIMAGELIST images_ = nullptr;

  enum class Mode { None, Pressing, Dragging, Tracking };
  Mode mode_ = Mode::None;
  // The item index the current mode acts on, -1 when idle.
  int modeItem_ = -1;
  gdi::Point pressPoint_;
  int trackOffset_ = 0;  // pointer x minus the divider's x at the press
  // The width restored when the parent refuses HDN_ENDTRACK.
  int startWidth_ = 0;
  // The pointer x during a drag; paint uses it to place the drop mark.
  int dragX_ = 0;
};

// Sums widths in display order. With widths 50 and 80 and order [1,0], item 0 spans x 80 to 130.
// An index not found in order_ gives an empty rect.
gdi::Rect HeaderWindow::sectionRect(int index) const {
  const int height = desktop().clientRect(hwnd_).height();
  int x = 0;
  for (int item : order_) {
    if (item == index) return {x, 0, x + sections_[std::size_t(item)].width, height};
    x += sections_[std::size_t(item)].width;
  }
  return {};
}

int HeaderWindow::positionOf(int index) const {
  auto it = std::find(order_.begin(), order_.end(), index);
  return it == order_.end() ? -1 : int(it - order_.begin());
}

// Points outside the client area return only the combined outside flags, such as
// HHT_ABOVE|HHT_TOLEFT, with item -1.
UINT HeaderWindow::hitTest(gdi::Point pt, int& item) const {
  item = -1;
  const gdi::Rect client = desktop().clientRect(hwnd_);
  UINT flags = 0;
  if (pt.y < 0) flags |= HHT_ABOVE;
  if (pt.y >= client.bottom) flags |= HHT_BELOW;
  if (pt.x < 0) flags |= HHT_TOLEFT;
  if (pt.x >= client.right) flags |= HHT_TORIGHT;
  if (flags) return flags;
  // Dividers first, from the last section back, so that a zero-width section's divider (and
  // the divider of the section whose edge is under the pointer) wins over the section body.
  int x = 0;
  std::vector<int> rights;
  // Cumulative right edges by display position: widths 50 and 80 give 50 and 130.
  for (int i : order_) rights.push_back(x += sections_[std::size_t(i)].width);
  for (int p = count() - 1; p >= 0; --p) {
    const int edge = rights[std::size_t(p)];
    // The divider zone is centred on the edge, 2*kHeaderDividerHalfWidth wide, and half-open.
    if (pt.x >= edge - kHeaderDividerHalfWidth && pt.x < edge + kHeaderDividerHalfWidth) {
      item = order_[std::size_t(p)];
      // A zero-width section reports HHT_ONDIVOPEN, so its divider can still be grabbed to widen
      // it.
      return sections_[std::size_t(item)].width == 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
    }
  }
  for (int p = 0; p < count(); ++p) {
    const int left = p == 0 ? 0 : rights[std::size_t(p - 1)];
    if (pt.x >= left && pt.x < rights[std::size_t(p)]) {
      item = order_[std::size_t(p)];
      return HHT_ONHEADER;
    }
  }
  // Reached inside the client area to the right of the last section.
  return HHT_NOWHERE;
}

LRESULT HeaderWindow::notify(UINT code, int item, HDITEM* pitem) {
  const HWND parent = desktop().parent(hwnd_);
  // Without a parent the result is 0, which the callers read as not refused.
  if (!parent) return 0;
  NMHEADER nm;
  nm.hdr.hwndFrom = hwnd_;
  nm.hdr.idFrom = std::uintptr_t(desktop().windowLong(hwnd_, GWL_ID));
  nm.hdr.code = code;
  nm.iItem = item;
  nm.pitem = pitem;
  return desktop().sendMessage(parent, WM_NOTIFY, WPARAM(nm.hdr.idFrom), toLParam(&nm));
}

// Reads back the fields named by the mask so that HDN_ITEMCHANGED carries the stored values, then
// repaints.
void HeaderWindow::changed(int item, UINT mask) {
  HDITEM info;
  info.mask = mask;
  getItem(item, info);
  notify(HDN_ITEMCHANGED, item, &info);
  desktop().invalidateRect(hwnd_, nullptr, true);
}

int HeaderWindow::insert(int index, const HDITEM& item) {
  // A past-the-end index appends.
  index = std::clamp(index, 0, count());
  Section s;
  if (item.mask & HDI_TEXT) s.text = item.text;
  if (item.mask & HDI_WIDTH) s.width = std::max(0, item.cxy);
  if (item.mask & HDI_FORMAT) s.fmt = item.fmt;
  if (item.mask & HDI_LPARAM) s.lParam = item.lParam;
  if (item.mask & HDI_IMAGE) s.image = item.iImage;
  sections_.insert(sections_.begin() + index, s);
  // Existing entries at or above index shift up, so they keep naming the same sections.
  for (int& i : order_)
    if (i >= index) ++i;
  // The display position is iOrder when HDI_ORDER gives a non-negative value, and otherwise the
  // item index, clamped either way. Inserting at 5 into 2 sections gives index 2 and position 2.
  const int position = std::clamp((item.mask & HDI_ORDER) && item.iOrder >= 0 ? item.iOrder : index, 0, count() - 1);
  order_.insert(order_.begin() + position, index);
  desktop().invalidateRect(hwnd_, nullptr, true);
  return index;
}

bool HeaderWindow::remove(int index) {
  if (!valid(index)) return false;
  sections_.erase(sections_.begin() + index);
  order_.erase(std::find(order_.begin(), order_.end(), index));
  for (int& i : order_)
    if (i > index) --i;
  // modeItem_ may now name a shifted or deleted index, so any press, drag or track is dropped.
  endMode();
  desktop().invalidateRect(hwnd_, nullptr, true);
  return true;
}

bool HeaderWindow::setItem(int index, const HDITEM& item) {
  if (!valid(index)) return false;
  // The parent sees a copy: only its return value matters, and edits it makes to the copy are not
  // applied.
  HDITEM proposed = item;
  if (notify(HDN_ITEMCHANGING, index, &proposed)) return false;
  Section& s = sections_[std::size_t(index)];
  if (item.mask & HDI_TEXT) s.text = item.text;
  if (item.mask & HDI_WIDTH) s.width = std::max(0, item.cxy);
  if (item.mask & HDI_FORMAT) s.fmt = item.fmt;
  if (item.mask & HDI_LPARAM) s.lParam = item.lParam;
  if (item.mask & HDI_IMAGE) s.image = item.iImage;
  // The item is taken out first, and iOrder is clamped to the shortened order, so a large value
  // moves it to the end.
  if ((item.mask & HDI_ORDER) && item.iOrder >= 0) {
    order_.erase(std::find(order_.begin(), order_.end(), index));
    order_.insert(order_.begin() + std::min(item.iOrder, int(order_.size())), index);
  }
  changed(index, item.mask);
  return true;
}

// Does not check the index; every caller checks it first.
void HeaderWindow::getItem(int index, HDITEM& item) const {
  const Section& s = sections_[std::size_t(index)];
  if (item.mask & HDI_TEXT) item.text = s.text;
  if (item.mask & HDI_WIDTH) item.cxy = s.width;
  if (item.mask & HDI_FORMAT) item.fmt = s.fmt;
  if (item.mask & HDI_LPARAM) item.lParam = s.lParam;
  if (item.mask & HDI_IMAGE) item.iImage = s.image;
  if (item.mask & HDI_ORDER) item.iOrder = positionOf(index);
}

// A double-click on a section body is handled as a plain press.
void HeaderWindow::onButtonDown(gdi::Point pt, bool doubleClick) {
  int item = -1;
  const UINT hit = hitTest(pt, item);
  if (hit & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
    if (doubleClick) {
      notify(HDN_DIVIDERDBLCLICK, item);
      return;
    }
    HDITEM info;
    info.mask = HDI_WIDTH;
    info.cxy = sections_[std::size_t(item)].width;
    // A nonzero reply refuses tracking, and no capture is taken.
    if (notify(HDN_BEGINTRACK, item, &info)) return;
    mode_ = Mode::Tracking;
    modeItem_ = item;
    startWidth_ = sections_[std::size_t(item)].width;
    // Keeps the pointer's distance from the divider: pressing 3 pixels right of an edge at 130
    // gives 3, and moving to 163 proposes a width of 160 minus the section's left.
    trackOffset_ = pt.x - sectionRect(item).right;
  } else if (hit & HHT_ONHEADER) {
    if (!(desktop().style(hwnd_) & HDS_BUTTONS)) return;
    mode_ = Mode::Pressing;
    modeItem_ = item;
    pressPoint_ = pt;
    desktop().invalidateRect(hwnd_, nullptr, true);
  } else {
    return;
  }
  // Capture keeps moves and the button-up coming when the pointer leaves the window.
  desktop().setCapture(hwnd_);
}

// With widths 50 and 80, x=20 gives 0, x=30 gives 1 (past the middle at 25), and x=200 gives the
// last position, 1.
int HeaderWindow::dropPosition(int x) const {
  // The display position whose section's middle is the first to the right of x.
  int left = 0;
  for (int p = 0; p < count(); ++p) {
    const int w = sections_[std::size_t(order_[std::size_t(p)])].width;
    if (x < left + w / 2) return p;
    left += w;
  }
  return count() - 1;
}

void HeaderWindow::onMouseMove(gdi::Point pt) {
  switch (mode_) {
    case Mode::Tracking: {
      const gdi::Rect r = sectionRect(modeItem_);
      HDITEM info;
      info.mask = HDI_WIDTH;
      info.cxy = std::max(0, pt.x - trackOffset_ - r.left);
      if (notify(HDN_TRACK, modeItem_, &info)) return;
      // With HDS_FULLDRAG the width is applied live through setItem, including its
      // ITEMCHANGING/ITEMCHANGED round; otherwise it changes only at button-up.
      if (desktop().style(hwnd_) & HDS_FULLDRAG) setItem(modeItem_, info);
      return;
    }
    case Mode::Pressing: {
      const int dragX = desktop().systemMetric(SM_CXDRAG);
      // A drag starts only with HDS_DRAGDROP and after horizontal movement beyond SM_CXDRAG.
      if (!(desktop().style(hwnd_) & HDS_DRAGDROP) || std::abs(pt.x - pressPoint_.x) <= dragX) return;
      // A refused drag ends the press too, so no click follows.
      if (notify(HDN_BEGINDRAG, modeItem_)) {
        endMode();
        return;
      }
      mode_ = Mode::Dragging;
      [[fallthrough]];
    }
    case Mode::Dragging:
      dragX_ = pt.x;
      desktop().invalidateRect(hwnd_, nullptr, true);
      return;
    case Mode::None: return;
  }
}

void HeaderWindow::onButtonUp(gdi::Point pt) {
  // Copied first because endMode clears them and releases capture.
  const Mode mode = mode_;
  const int item = modeItem_;
  endMode();
  // Nothing happens if the section was removed during the mode, or if there was no mode.
  if (!valid(item)) return;
  switch (mode) {
    case Mode::Tracking: {
      HDITEM info;
      info.mask = HDI_WIDTH;
      info.cxy = std::max(0, pt.x - trackOffset_ - sectionRect(item).left);
      if (notify(HDN_ENDTRACK, item, &info)) {
        info.cxy = startWidth_;  // refused: the width goes back
      }
      // The final width still goes through setItem, so HDN_ITEMCHANGING can refuse it.
      setItem(item, info);
      return;
    }
    case Mode::Pressing: {
      int under = -1;
      // A click counts only when the button is released over the same section's body.
      if ((hitTest(pt, under) & HHT_ONHEADER) && under == item) notify(HDN_ITEMCLICK, item);
      return;
    }
    case Mode::Dragging: {
      HDITEM info;
      info.mask = HDI_ORDER;
      info.iOrder = dropPosition(pt.x);
      // The parent may rewrite info.iOrder, and that value is used; a refusal, or no change of
      // position, leaves the order alone.
      if (notify(HDN_ENDDRAG, item, &info) || info.iOrder == positionOf(item)) return;
      order_.erase(std::find(order_.begin(), order_.end(), item));
      order_.insert(order_.begin() + std::clamp(info.iOrder, 0, int(order_.size())), item);
      changed(item, HDI_ORDER);
      return;
    }
    case Mode::None: return;
  }
}

// Releases capture only if this window holds it, and repaints only if a mode was active.
void HeaderWindow::endMode() {
  const bool had = mode_ != Mode::None;
  mode_ = Mode::None;
  modeItem_ = -1;
  if (had) {
    if (desktop().capture() == hwnd_) desktop().releaseCapture();
    desktop().invalidateRect(hwnd_, nullptr, true);
  }
}

void HeaderWindow::paint(gdi::DeviceContext& dc) {
  const gdi::Rect client = desktop().clientRect(hwnd_);
  const gdi::Color face = gdi::sysColor(gdi::COLOR_BTNFACE);
  const gdi::Color light = gdi::sysColor(gdi::COLOR_BTNHIGHLIGHT);
  const gdi::Color shadow = gdi::sysColor(gdi::COLOR_BTNSHADOW);
  const gdi::Color dark = gdi::sysColor(gdi::COLOR_3DDKSHADOW);
  dc.fillRect(client, face);
  dc.setFont(font_);
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  dc.setTextColor(gdi::sysColor(gdi::COLOR_BTNTEXT));
  int x = 0;
  for (int item : order_) {
    const Section& s = sections_[std::size_t(item)];
    const gdi::Rect r{x, 0, x + s.width, client.bottom};
    x += s.width;
    // Zero-width sections draw nothing but still take their place in the order.
    if (r.isEmpty()) continue;
    const bool pressed = mode_ == Mode::Pressing && modeItem_ == item;
    // A pressed section is drawn flat with a shadow frame, and its text shifts by (1,1).
    if (pressed) {
      dc.frameRect(r, shadow);
    } else {
      // Raised: a light-over-dark bevel around a face-over-shadow one.
      gdi::drawBevelFrame(dc, r, light, dark);
      gdi::drawBevelFrame(dc, r.inflatedBy(-1, -1), face, shadow);
    }
    gdi::Rect text = r.inflatedBy(-6, -2);
    if (pressed) text = text.offsetBy(1, 1);
    // The image is drawn only with a list set, HDF_IMAGE in the format and a valid index; it is
    // centred vertically, and the text starts its width plus 4 further right.
    if (images_ && (s.fmt & HDF_IMAGE) && images_->has(s.image)) {
      images_->draw(dc, s.image, text.left, text.top + (text.height() - images_->height) / 2);
      text.left += images_->width + 4;
    }
    if (text.isEmpty()) continue;
    unsigned format = gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX | gdi::DT_END_ELLIPSIS;
    if ((s.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) format |= gdi::DT_RIGHT;
    else if ((s.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) format |= gdi::DT_CENTER;
    dc.drawText(s.text, text, format);
  }
  if (mode_ == Mode::Dragging && valid(modeItem_)) {
    // Where the dragged section would land: a mark at the left edge of the drop position.
    const int position = dropPosition(dragX_);
    // A 2-pixel mark in the highlight colour.
    const int markX = sectionRect(order_[std::size_t(position)]).left;
    dc.fillRect({markX, 0, markX + 2, client.bottom}, gdi::sysColor(gdi::COLOR_HIGHLIGHT));
  }
}

LRESULT HeaderWindow::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  Desktop& d = desktop();
  switch (msg) {
    case HDM_GETITEMCOUNT: return count();
    case HDM_INSERTITEM: {
      const auto* item = fromLParam<const HDITEM>(lParam);
      // wParam is the requested index; the result is the index actually used, or -1 without an
      // item.
      return item ? insert(int(wParam), *item) : -1;
    }
    case HDM_DELETEITEM: return remove(int(wParam)) ? 1 : 0;
    case HDM_GETITEM: {
      auto* item = fromLParam<HDITEM>(lParam);
      if (!item || !valid(int(wParam))) return 0;
      getItem(int(wParam), *item);
      return 1;
    }
    case HDM_SETITEM: {
      const auto* item = fromLParam<const HDITEM>(lParam);
      return item && setItem(int(wParam), *item) ? 1 : 0;
    }
    case HDM_GETITEMRECT: {
      auto* r = fromLParam<gdi::Rect>(lParam);
      if (!r || !valid(int(wParam))) return 0;
      *r = sectionRect(int(wParam));
      return 1;
    }
    case HDM_HITTEST: {
      auto* info = fromLParam<HDHITTESTINFO>(lParam);
      if (!info) return -1;
      info->flags = hitTest(info->pt, info->iItem);
      return info->iItem;
    }
    case HDM_ORDERTOINDEX: {
      const int position = int(wParam);
      // An out-of-range position is returned unchanged.
      return position >= 0 && position < count() ? order_[std::size_t(position)] : position;
    }
    case HDM_GETORDERARRAY: {
      auto* out = fromLParam<int>(lParam);
      // The array must hold exactly count() entries.
      if (!out || int(wParam) != count()) return 0;
      std::copy(order_.begin(), order_.end(), out);
      return 1;
    }
    case HDM_SETORDERARRAY: {
      const auto* in = fromLParam<const int>(lParam);
      if (!in || int(wParam) != count()) return 0;
      std::vector<int> order(in, in + count());
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      // [1,1,0] sorts to [0,1,1] and fails at 2.
      for (int i = 0; i < count(); ++i)
        if (sorted[std::size_t(i)] != i) return 0;  // not a permutation
      order_ = std::move(order);
      d.invalidateRect(hwnd_, nullptr, true);
      return 1;
    }
    case HDM_SETIMAGELIST: {
      const HIMAGELIST old = images_;
      // The list is only referenced; the previous one is returned to the caller.
      images_ = reinterpret_cast<HIMAGELIST>(lParam);
      d.invalidateRect(hwnd_, nullptr, true);
      return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST: return reinterpret_cast<LRESULT>(images_);
    case WM_SETFONT:
      // Copies the pointed-to font; wParam 0 resets to a default Font, and a nonzero lParam
      // repaints.
      font_ = wParam ? *fromWParam<const gdi::Font>(wParam) : gdi::Font();
      if (lParam) d.invalidateRect(hwnd_, nullptr, true);
      return 0;
    // Returns the address of the window's own font.
    case WM_GETFONT: return reinterpret_cast<LRESULT>(&font_);
    case WM_ERASEBKGND: return 1;  // painted with the sections
    case WM_PAINT:
      if (wParam) {
        paint(*fromWParam<gdi::DeviceContext>(wParam));
      } else {
        PaintDC dc(d, hwnd_);
        if (dc) paint(*dc);
      }
      return 0;
    case WM_LBUTTONDOWN: onButtonDown(pointFromLParam(lParam), false); return 0;
    case WM_LBUTTONDBLCLK: onButtonDown(pointFromLParam(lParam), true); return 0;
    case WM_MOUSEMOVE: onMouseMove(pointFromLParam(lParam)); return 0;
    case WM_LBUTTONUP: onButtonUp(pointFromLParam(lParam)); return 0;
    case WM_CAPTURECHANGED:
      // When capture goes to another window, the mode is cancelled without committing anything or
      // sending end notifications.
      if (hwndFromLParam(lParam) != hwnd_ && mode_ != Mode::None) {
        mode_ = Mode::None;
        modeItem_ = -1;
        d.invalidateRect(hwnd_, nullptr, true);
      }
      return 0;
    case WM_SETCURSOR: {
      int item = -1;
      const POINT pt = d.screenToClient(hwnd_, d.cursorPos());
      // The sizing cursor shows while tracking or over any divider.
      if (mode_ == Mode::Tracking || (hitTest(pt, item) & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) {
        d.setCursor(IDC_SIZEWE);
        return 1;
      }
      return d.defWindowProc(hwnd_, msg, wParam, lParam);
    }
    default: return d.defWindowProc(hwnd_, msg, wParam, lParam);
  }
}

}  // namespace

// Six pixels above the font height: a 13-pixel font gives 19.
int headerHeightFor(const gdi::Font& font) { return font.metrics().height + 6; }

void registerHeaderClass(Desktop& desktop) {
  WindowClass cls;
  cls.name = kHeaderClass;
  // CS_DBLCLKS is what delivers WM_LBUTTONDBLCLK for divider double-clicks.
  cls.style = CS_DBLCLKS;
  cls.proc = stateWindowProc<HeaderWindow>();
  desktop.registerClass(std::move(cls));
}

}  // namespace controls
