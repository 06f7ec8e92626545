/*
 * Shows a popup menu in one plain top-level window that this class draws itself. Present lays out
 * the menu's visible items into rows_ and rowTops_, sizes and places the window, creates it and
 * starts tracking. From then on the shared tracker feeds pointer and key input into PointerMoved,
 * ButtonReleased and KeyPressed, which move hot_ or call Choose. Choosing, Escape, a press outside
 * and the menu being freed all end in CloseMenu, which drops the capture and destroys the window.
 * The window class is registered once, and its procedure hands a message to MenuProc only when the
 * current presenter's window_ is the window that received it.
 */
#include "platform/classlib/menu_presenter.h"

#include <algorithm>

#include "platform/classlib/application.h"
#include "platform/classlib/canvas.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system_values.h"
#include "platform/user/window_dc.h"

namespace classlib {

using namespace user;

namespace {
// Registered on the first Present and reused after that; the class procedure looks up the current
// presenter for each message rather than keeping one.
constexpr const char* kMenuClass = "TPopupMenuWindow";
const gdi::FontSpec kMenuFont{"MS Sans Serif", -11};
}  // namespace

// Closes the menu when the menu being shown is destroyed.
class TMenuWindowPresenter::Watcher : public TComponent {
 public:
  // Has no owner; it exists only to receive the free notification of the menu being shown.
  explicit Watcher(TMenuWindowPresenter& presenter) : TComponent(nullptr), presenter_(presenter) {}

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    // rows_ is emptied before CloseMenu so no pointers to the freed menu's items remain. Because
    // menu_ is already null, CloseMenu then skips removing the notification.
    if (operation == opRemove && component == presenter_.menu_) {
      presenter_.menu_ = nullptr;
      presenter_.rows_.clear();
      presenter_.CloseMenu();
    }
    TComponent::Notification(component, operation);
  }

 private:
  TMenuWindowPresenter& presenter_;
};

TMenuWindowPresenter::TMenuWindowPresenter() : watcher_(std::make_unique<Watcher>(*this)) {}

TMenuWindowPresenter::~TMenuWindowPresenter() {
  // The window is destroyed only while a desktop still exists and this is its UI thread; otherwise
  // the handle is left alone.
  if (window_) {
    if (Desktop* d = Desktop::currentOrNull(); d != nullptr && d->isUiThread()) {
      const HWND h = window_;
      window_ = HWND{};
      d->destroyWindow(h);
    }
  }
  if (menu_ != nullptr) watcher_->RemoveFreeNotification(menu_);
}

void TMenuWindowPresenter::Present(TPopupMenu& menu, int x, int y) {
  // A second Present replaces any menu still open.
  CloseMenu();
  Desktop& d = Desktop::current();
  if (!d.isClassRegistered(kMenuClass)) {
    WindowClass windowClass;
    windowClass.name = kMenuClass;
    windowClass.style = CS_SAVEBITS | CS_DROPSHADOW;
    windowClass.proc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      TPopupMenuPresenter* presenter = PopupMenuPresenter();
      auto* self = dynamic_cast<TMenuWindowPresenter*>(presenter);
      if (self != nullptr && self->window_ == h) return self->MenuProc(h, m, w, l);
      return Desktop::current().defWindowProc(h, m, w, l);
    };
    d.registerClass(windowClass);
  }
  menu_ = &menu;
  watcher_->FreeNotification(&menu);
  rows_.clear();
  rowTops_.clear();
  const gdi::Font font(kMenuFont);
  // Width per row is 24 before the text, the text without its & marks, and 24 after it, plus the
  // short-cut text and 16 more. For example, a 40-pixel caption gives 88, and with a 30-pixel
  // short-cut 134; no menu is narrower than 60.
  int widest = 60;
  // Rows start 2 pixels down and the height adds 2 more. For example, item, separator, item gives
  // tops 2, 22 and 30, and a height of 50 + 2 = 52.
  int top = 2;
  TMenuItem* root = menu.Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* item = root->Items(i);
    if (!item->Visible()) continue;
    rows_.push_back(item);
    rowTops_.push_back(top);
    if (item->IsLine()) {
      top += kSeparatorHeight;
      continue;
    }
    int width = 24 + font.measure(StripHotkey(item->Caption())).cx + 24;
    if (item->ShortCut() != 0) width += font.measure(item->ShortCutText()).cx + 16;
    widest = std::max(widest, width);
    top += kItemHeight;
  }
  // With no visible item no window is created and nothing is tracked.
  if (rows_.empty()) return;
  width_ = widest;
  height_ = top + 2;
  // Kept on the screen: a menu that would run off the right or bottom edge opens to the
  // left of or above the point.
  const gdi::Size screen = d.screenSize();
  // For example, on a 1024-wide screen a 120-wide menu asked for at x = 1000 opens at 880. The
  // result is never below 0.
  if (x + width_ > screen.cx) x = std::max(0, x - width_);
  if (y + height_ > screen.cy) y = std::max(0, y - height_);
  hot_ = -1;
  // The handle is known before the first message arrives, so the class procedure finds it.
  window_ = HWND{};
  // While createWindow runs, window_ is null, so the class procedure passes the messages sent
  // during creation to the default procedure; MenuProc takes over once the handle is stored.
  HWND created = d.createWindow(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kMenuClass, "", WS_POPUP, x, y,
                                width_, height_);
  window_ = created;
  // If creation fails the menu stays closed and no tracking starts.
  if (!window_) return;
  d.showWindow(window_, SW_SHOWNA);
  // Tracking begins once the window is shown, taking the mouse capture for it.
  StartTracking(window_);
  d.updateWindow(window_);
}

void TMenuWindowPresenter::CloseMenu() {
  if (!window_) return;
  Desktop& d = Desktop::current();
  // window_ is cleared before StopTracking and destroyWindow so messages sent during destruction
  // no longer reach MenuProc, and a repeated call returns at once.
  const HWND h = window_;
  window_ = HWND{};
  StopTracking();
  d.destroyWindow(h);
  if (menu_ != nullptr) watcher_->RemoveFreeNotification(menu_);
  menu_ = nullptr;
  hot_ = -1;
}

gdi::Rect TMenuWindowPresenter::RowRect(int row) const {
  // An empty rectangle when no menu is open or the row is out of range.
  if (!window_ || row < 0 || row >= int(rows_.size())) return {};
  const RECT w = Desktop::current().windowRect(window_);
  const int height = rows_[std::size_t(row)]->IsLine() ? kSeparatorHeight : kItemHeight;
  // rowTops_ are offsets from the window's top; the row is inset 2 pixels on each side, matching
  // Paint's layout.
  return gdi::Rect::fromSize(w.left + 2, w.top + rowTops_[std::size_t(row)], width_ - 4, height);
}

int TMenuWindowPresenter::RowAt(gdi::Point client) const {
  // A point left or right of the window, in the 2-pixel top margin or below the last row hits no
  // row (-1).
  if (client.x < 0 || client.x >= width_) return -1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const int height = rows_[i]->IsLine() ? kSeparatorHeight : kItemHeight;
    if (client.y >= rowTops_[i] && client.y < rowTops_[i] + height) return int(i);
  }
  return -1;
}

void TMenuWindowPresenter::Choose(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  TMenuItem* item = rows_[std::size_t(row)];
  // Separators, disabled items and items with sub-items keep the menu open and do nothing.
  if (item->IsLine() || !item->Enabled() || item->Count() > 0) return;
  TPopupMenu* menu = menu_;
  // The menu closes before Click, so the handler runs with no menu window up. menu is read first
  // because CloseMenu clears menu_.
  CloseMenu();
  try {
    item->Click();
  } catch (...) {
    // An exception from the click is reported with the menu as the source, or the item when the
    // menu pointer was already null.
    TApplication::HandleCurrentException(menu != nullptr ? static_cast<TObject*>(menu) : item);
  }
}

void TMenuWindowPresenter::Paint() {
  PaintDC paint(Desktop::current(), window_);
  if (!paint) return;
  gdi::DeviceContext& dc = *paint;
  const gdi::Rect whole{0, 0, width_, height_};
  // The whole window is filled here, which is why WM_ERASEBKGND is answered without erasing.
  dc.fillRect(whole, gdi::sysColor(gdi::COLOR_MENU));
  dc.frameRect(whole, gdi::sysColor(gdi::COLOR_BTNSHADOW));
  dc.setFont(gdi::Font(kMenuFont));
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    TMenuItem* item = rows_[i];
    const int top = rowTops_[i];
    if (item->IsLine()) {
      // A separator is two one-pixel lines, shadow over highlight, at 3 and 4 pixels into its
      // 8-pixel row.
      dc.fillRect(gdi::Rect{4, top + 3, width_ - 4, top + 4}, gdi::sysColor(gdi::COLOR_BTNSHADOW));
      dc.fillRect(gdi::Rect{4, top + 4, width_ - 4, top + 5}, gdi::sysColor(gdi::COLOR_BTNHIGHLIGHT));
      continue;
    }
    // A disabled row is never highlighted, even under the pointer.
    const bool hot = int(i) == hot_ && item->Enabled();
    gdi::Rect row{2, top, width_ - 2, top + kItemHeight};
    if (hot) dc.fillRect(row, gdi::sysColor(gdi::COLOR_HIGHLIGHT));
    dc.setTextColor(!item->Enabled() ? gdi::sysColor(gdi::COLOR_GRAYTEXT)
                    : hot            ? gdi::sysColor(gdi::COLOR_HIGHLIGHTTEXT)
                                     : gdi::sysColor(gdi::COLOR_MENUTEXT));
    if (item->Checked()) {
      // The check mark sits in the 6–20 column left of the caption; radio items get a different
      // mark.
      gdi::Rect mark{6, top, 20, top + kItemHeight};
      dc.drawText(item->RadioItem() ? "\xE2\x97\x8F" : "\xE2\x9C\x93", mark, gdi::DT_SINGLELINE | gdi::DT_VCENTER);
    }
    gdi::Rect text{24, top, width_ - 8, top + kItemHeight};
    dc.drawText(item->Caption(), text, gdi::DT_SINGLELINE | gdi::DT_VCENTER);
    if (item->ShortCut() != 0) {
      // The short-cut is right-aligned 12 pixels from the edge. DT_NOPREFIX keeps any & in its
      // text from being treated as a marker.
      gdi::Rect right{24, top, width_ - 12, top + kItemHeight};
      dc.drawText(item->ShortCutText(), right, gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_RIGHT | gdi::DT_NOPREFIX);
    }
  }
}

std::vector<HWND> TMenuWindowPresenter::LevelWindows() const {
  // This presenter has a single level, so the tracker only ever tests this one window.
  if (!window_) return {};
  return {window_};
}

void TMenuWindowPresenter::SetHot(int row) {
  if (row == hot_) return;
  hot_ = row;
  // Repaints the whole window without erasing; Paint redraws every row.
  if (window_) Desktop::current().invalidateRect(window_, nullptr, false);
}

// A null level means the pointer left the window, which clears the highlight.
void TMenuWindowPresenter::PointerMoved(HWND level, gdi::Point client) { SetHot(level ? RowAt(client) : -1); }

void TMenuWindowPresenter::ButtonReleased(HWND, gdi::Point client, MouseButton button) {
  // Middle releases are ignored; left or right releases choose the row under the pointer, and a
  // point on no row gives -1, which Choose ignores.
  if (button != MouseButton::Middle) Choose(RowAt(client));
}

void TMenuWindowPresenter::KeyPressed(UINT virtualKey) {
  switch (virtualKey) {
    case VK_ESCAPE: CloseMenu(); return;
    // With no highlighted row (-1), Return does nothing.
    case VK_RETURN: Choose(hot_); return;
    case VK_DOWN:
      // From no highlight (-1), Down goes to the first usable row; with no usable row the
      // highlight stays.
      if (const int row = NextSelectableRow(rows_, hot_); row != -1) SetHot(row);
      return;
    case VK_UP:
      if (const int row = PrevSelectableRow(rows_, hot_); row != -1) SetHot(row);
      return;
    default:
      // An accelerator chooses its row at once. Choose still ignores it when that row is disabled,
      // a separator or has sub-items.
      if (const int row = AcceleratorRow(rows_, virtualKey); row != -1) Choose(row);
  }
}

LRESULT TMenuWindowPresenter::MenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Mouse and capture messages go to the shared tracker first; only the rest are handled here.
  if (TrackMessage(hwnd, msg, wParam, lParam)) return 0;
  Desktop& d = Desktop::current();
  switch (msg) {
    // Clicking the menu never activates it, so the window that opened it keeps activation.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    default: return d.defWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace classlib
