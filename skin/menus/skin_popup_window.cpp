/*
 * Manages one open level of a skinned menu as a top-level popup window. It builds item views from
 * the parent item's visible children, measures them to size the window, places it with
 * PlaceMenuWindow and paints the skinned or plain background, the rows and the scroll markers into
 * one bitmap. Each message is first offered to the engine's tracker and only then to
 * WindowMessage. The pointer and the keyboard both move ActiveIndex and call Enter and Leave,
 * which hand the real actions to the engine. Timers drive row scrolling (ScrollState 1 up, 2 down,
 * 0 still) and the morph animation.
 */
#include "skin/menus/skin_popup_window.h"

#include <algorithm>
#include <cmath>

#include "platform/classlib/menu_tracker.h"
#include "platform/gdi/text_format.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system_values.h"
#include "platform/user/window_dc.h"
#include "skin/data/glyphs.h"
#include "skin/data/mask_region.h"
#include "skin/data/plain_look.h"
#include "skin/data/platform_helpers.h"
#include "skin/data/raster_images.h"
#include "skin/data/skin_fonts.h"
#include "skin/menus/skin_menu.h"

namespace skin {

using namespace user;

namespace {
constexpr const char* kWindowClass = "TbsSkinPopupWindow";
// Each 20 ms tick moves a morphing row by 0.2, so a full change takes five ticks.
constexpr double kMorphStep = 0.2;
constexpr UINT kMorphInterval = 20;
// While scrolling, one row moves per 100 ms.
constexpr UINT kScrollInterval = 100;

// The search follows SkinObjects order. With no menu-item record, the rows use the plain look.
const TbsDataSkinMenuItem* FirstMenuItemRecord(const TbsSkinData& data) {
  for (const auto& object : data.SkinObjects)
    if (const auto* item = dynamic_cast<const TbsDataSkinMenuItem*>(object.get())) return item;
  return nullptr;
}

void RegisterWindowClass(Desktop& d) {
  // The class is registered once per desktop and later windows reuse it.
  if (d.isClassRegistered(kWindowClass)) return;
  WindowClass windowClass;
  windowClass.name = kWindowClass;
  // The drop shadow is requested only when IsWindowsXP holds.
  windowClass.style = CS_SAVEBITS | (IsWindowsXP() ? CS_DROPSHADOW : 0);
  windowClass.proc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    auto* self = reinterpret_cast<TbsSkinPopupWindow*>(Desktop::current().windowLong(h, GWLP_USERDATA));
    // The tracker gets each message first and a message it handles returns 0. Before the user data
    // is set, or after the destructor clears it, messages go to the default procedure.
    if (self != nullptr) return self->Menu.LevelMessage(h, m, w, l) ? 0 : self->WindowMessage(h, m, w, l);
    return Desktop::current().defWindowProc(h, m, w, l);
  };
  d.registerClass(windowClass);
}
}  // namespace

TbsSkinPopupWindow::TbsSkinPopupWindow(TbsSkinMenu& menu, TbsSkinData* skinData) : Menu(menu), skinData_(skinData) {
  // A skinned window needs a non-empty skin whose popup record names a window picture. Otherwise
  // WindowRecord stays none and the plain look is used.
  if (skinData != nullptr && !skinData->SkinEmpty && skinData->PopupWindowData.windowpictureindex != -1) {
    WindowRecord = &skinData->PopupWindowData;
    WindowPicture = SkinPicture(WindowRecord->windowpictureindex);
    WindowMask = SkinPicture(WindowRecord->maskpictureindex);
  }
  Desktop& d = Desktop::current();
  RegisterWindowClass(d);
  // The window is created hidden at a placeholder size. BuildItems gives it its real size and
  // ShowLevel gives it its position.
  handle_ = d.createWindow(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kWindowClass, "", WS_POPUP, 0, 0, 10,
                           10);
  d.setWindowLong(handle_, GWLP_USERDATA, reinterpret_cast<std::intptr_t>(this));
}

TbsSkinPopupWindow::~TbsSkinPopupWindow() {
  // The engine drops any pending-submenu pointer to these views before they are freed.
  for (const auto& item : ItemViews) Menu.ForgetPending(*item);
  Desktop* d = Desktop::currentOrNull();
  if (d == nullptr || !handle_) return;
  // The user data is cleared before destruction, so messages sent while the window dies reach the
  // default procedure, not this object.
  d->setWindowLong(handle_, GWLP_USERDATA, 0);
  d->destroyWindow(handle_);
}

const gdi::Bitmap* TbsSkinPopupWindow::SkinPicture(int index) const {
  return skinData_ != nullptr ? skinData_->ActivePicture(index) : nullptr;
}

MenuLevelMetrics TbsSkinPopupWindow::Metrics() const {
  MenuLevelMetrics m;
  m.defItemHeight = Menu.DefMenuItemHeight;
  m.glyphColumnWidth = GlyphColumnWidth;
  m.maxItemsInWindow = Menu.MaxMenuItemsInWindow;
  // Skinned metrics need both records. Picture sizes are filled only when the picture exists.
  if (WindowRecord != nullptr && ItemRecord != nullptr) {
    m.skinned = true;
    if (WindowPicture != nullptr) {
      m.pictureWidth = WindowPicture->width();
      m.pictureHeight = WindowPicture->height();
    }
    m.itemsRect = WindowRecord->itemsrect;
    m.itemSkinRect = ItemRecord->skinrect;
    m.textRect = ItemRecord->textrect;
    m.dividerRect = ItemRecord->dividerrect;
  }
  return m;
}

std::vector<classlib::TMenuItem*> TbsSkinPopupWindow::Rows() const {
  std::vector<classlib::TMenuItem*> rows;
  for (const auto& item : ItemViews) rows.push_back(item->MenuItem);
  return rows;
}

std::vector<int> TbsSkinPopupWindow::RowHeights() const {
  const MenuLevelMetrics m = Metrics();
  std::vector<int> heights;
  for (const auto& item : ItemViews) heights.push_back(MenuRowHeight(m, item->IsSeparator()));
  return heights;
}

void TbsSkinPopupWindow::ShowLevel(const gdi::Rect& anchor, classlib::TMenuItem* parent, int startIndex, bool submenu,
                                   bool upward) {
  Desktop& d = Desktop::current();
  // The fade-in is used only for the first level of a menu, with layered windows and both alpha
  // settings on.
  const bool fade = HasLayeredWindows() && Menu.MenusAlphaBlend && Menu.MenusAlphaBlendAnimation && Menu.FirstWindow();
  if (fade) d.processPendingMessages();
  BuildItems(parent, startIndex);
  MenuPlacementInput place;
  place.anchor = anchor;
  place.width = width_;
  place.height = height_;
  place.workArea = Menu.MenuWorkArea();
  place.itemsTop = CurItemsRect.top;
  place.submenu = submenu;
  place.upward = upward;
  place.scrolling = Scrolling;
  place.itemLimited = ItemLimited;
  ShowPos = PlaceMenuWindow(place);
  if (HasLayeredWindows() && Menu.MenusAlphaBlend) {
    d.setExStyle(handle_, d.exStyle(handle_) | WS_EX_LAYERED);
    // A fading window starts fully transparent. Otherwise it shows at once at the configured
    // alpha.
    SetWindowAlpha(handle_, fade ? 0 : Menu.MenusAlphaBlendValue);
  }
  d.setWindowPos(handle_, HWND_TOPMOST, ShowPos.x, ShowPos.y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  if (fade) {
    // The alpha rises in steps of 3 and then lands on the target. For 150 that is 3, 6, …, 147,
    // then 150.
    for (int alpha = 3; alpha < Menu.MenusAlphaBlendValue; alpha += 3) SetWindowAlpha(handle_, std::uint8_t(alpha));
    SetWindowAlpha(handle_, Menu.MenusAlphaBlendValue);
  }
  // The first usable row gets keyboard highlight and is entered as a keyboard entry. With no
  // usable row, ActiveIndex stays -1.
  ActiveIndex = -1;
  for (std::size_t i = 0; i < ItemViews.size(); ++i) {
    if (!ItemViews[i]->Usable()) continue;
    ItemViews[i]->KeySelected = true;
    ActiveIndex = int(i);
    Enter(int(i), true);
    break;
  }
}

void TbsSkinPopupWindow::BuildItems(classlib::TMenuItem* parent, int startIndex) {
  ParentItem = parent;
  // The row record is looked up only for a skinned window, so the plain window never uses a
  // skinned row look.
  ItemRecord = WindowRecord != nullptr && skinData_ != nullptr && !skinData_->SkinEmpty
                   ? FirstMenuItemRecord(*skinData_)
                   : nullptr;
  itemFont_ = Menu.DefMenuItemFont().LogicalFont();
  // The skin's font replaces the default item font only when the window and the row are both
  // skinned and UseSkinFontInMenu is set.
  if (WindowRecord != nullptr && ItemRecord != nullptr && Menu.UseSkinFontInMenu)
    itemFont_ = WithSkinFont(itemFont_, ItemRecord->fontname, ItemRecord->fontheight, ItemRecord->fontstyle);
  itemFont_.charset = SkinCharset(skinData_, itemFont_.charset);
  classlib::TMenu* owner = parent->GetParentMenu();
  ItemImages = owner != nullptr ? owner->Images() : nullptr;
  // With images, the glyph column is the image width plus 5 (16-pixel images give 21). Without
  // images it is 19.
  GlyphColumnWidth = ItemImages != nullptr ? ItemImages->Width() + 5 : 19;
  ItemViews.clear();
  const TbsDataSkinMenuItem* itemLook = WindowRecord != nullptr ? ItemRecord : nullptr;
  // A negative start index counts as 0. Hidden children get no view, so view indices can differ
  // from the parent's item indices.
  for (int i = std::max(0, startIndex); i < parent->Count(); ++i) {
    classlib::TMenuItem* child = parent->Items(i);
    if (!child->Visible()) continue;
    // InitiateAction runs on each shown child before its view is built.
    child->InitiateAction();
    ItemViews.push_back(std::make_unique<TbsSkinMenuItem>(*this, child, itemLook));
  }
  // The window's size.
  const MenuLevelMetrics m = Metrics();
  const gdi::Font font(itemFont_);
  std::vector<MenuRowSpec> rows;
  for (const auto& item : ItemViews) {
    std::string text = item->MenuItem->Caption();
    // Two spaces separate the caption from the short-cut, so both fit in the measured width.
    if (item->MenuItem->ShortCut() != 0) text += "  " + item->MenuItem->ShortCutText();
    gdi::Bitmap scratch(1, 1);
    gdi::DeviceContext dc(scratch);
    dc.setFont(font);
    gdi::Rect r{0, 0, 0, 0};
    dc.drawText(text, r, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
    // Each row's width is its measured text width plus 2.
    rows.push_back({item->IsSeparator(), r.width() + 2});
  }
  // The height is bounded by the work area. The result says whether the level scrolls or is cut by
  // the item limit.
  const MenuWindowSize size = CalcMenuWindowSize(m, rows, Menu.MenuWorkArea().height());
  FirstVisible = 0;
  // This count holds only until LayoutItems sets the number that actually fits.
  VisibleCount = int(ItemViews.size());
  Scrolling = size.scrolling;
  ItemLimited = size.itemLimited;
  width_ = size.width;
  height_ = size.height;
  // Only the size changes here. ShowLevel sets the position later.
  Desktop::current().setWindowPos(handle_, HWND{}, 0, 0, width_, height_,
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CurItemsRect = MenuItemsRect(m, width_, height_);
  LayoutItems();
  if (WindowMask != nullptr) UpdateWindowRegion();
}

void TbsSkinPopupWindow::LayoutItems() {
  const MenuRowsLayout layout = LayoutMenuRows(CurItemsRect, RowHeights(), FirstVisible, Scrolling);
  VisibleCount = layout.visibleCount;
  for (std::size_t i = 0; i < ItemViews.size(); ++i) {
    TbsSkinMenuItem& item = *ItemViews[i];
    // Rows above FirstVisible keep their old rectangles but are marked not InWindow, so nothing
    // draws them or hit-tests them.
    if (int(i) >= FirstVisible) item.ItemRect = layout.rects[i];
    item.InWindow = layout.inWindow[i];
  }
}

void TbsSkinPopupWindow::UpdateWindowRegion() {
  const TbsDataSkinPopupWindow& w = *WindowRecord;
  const SkinGeometry g{gdi::Rect{0, 0, WindowPicture->width(), WindowPicture->height()},
                       w.lefttoppoint,
                       w.righttoppoint,
                       w.leftbottompoint,
                       w.rightbottompoint,
                       w.itemsrect};
  // The mask is stretched the same way as the window picture to the current size, and only its
  // shape is kept as the window region.
  region_ = BuildSkinRegion(g, TargetGeometryFor(g, width_, height_), *WindowMask);
  Desktop::current().setWindowRgn(handle_, region_, true);
}

// --- Painting -------------------------------------------------------------------------------

void TbsSkinPopupWindow::DrawBackground(gdi::DeviceContext& dc, int width, int height) const {
  using namespace gdi;
  // The skinned background needs the window record, its picture and a row record. Any one missing
  // gives the plain frame.
  if (WindowRecord != nullptr && WindowPicture != nullptr && ItemRecord != nullptr) {
    const TbsDataSkinPopupWindow& w = *WindowRecord;
    const SkinGeometry g{Rect{0, 0, WindowPicture->width(), WindowPicture->height()},
                         w.lefttoppoint,
                         w.righttoppoint,
                         w.leftbottompoint,
                         w.rightbottompoint,
                         w.itemsrect};
    Bitmap image;
    BuildSkinImage(g, *WindowPicture, TargetGeometryFor(g, width, height), image,
                   StretchFlags{w.leftstretch, w.rightstretch, w.topstretch, w.bottomstretch}, Scrolling);
    dc.bitBlt(0, 0, image.width(), image.height(), image, 0, 0);
    return;
  }
  // In the plain look, the glyph column face spans GlyphColumnWidth + 2 with images or 21 without.
  // A shadow frame and an inner window-colour frame surround everything.
  const int column = ItemImages != nullptr ? GlyphColumnWidth + 2 : 21;
  plain::FillFace(dc, Rect{0, 0, column, height});
  dc.fillRect(Rect{column, 0, width, height}, plain::WindowColor());
  dc.frameRect(Rect{0, 0, width, height}, plain::ShadowColor());
  dc.frameRect(Rect{1, 1, width - 1, height - 1}, plain::WindowColor());
}

void TbsSkinPopupWindow::DrawScrollMarkers(gdi::DeviceContext& dc, int width, int height) const {
  using namespace gdi;
  const bool skinned = WindowRecord != nullptr && ItemRecord != nullptr;
  Rect up{3, 3, width - 3, 13};
  Rect down{3, height - 10, width - 3, height - 3};
  Color normal = plain::ShadowColor();
  Color active = plain::TextColor();
  if (skinned) {
    // Skinned markers fill the scroll bands at the top and bottom of the items rectangle. Plain
    // markers sit 3 pixels in from the window edges.
    up = Rect{CurItemsRect.left, CurItemsRect.top, CurItemsRect.right, CurItemsRect.top + kMenuScrollBand};
    down = Rect{CurItemsRect.left, CurItemsRect.bottom - kMenuScrollBand, CurItemsRect.right, CurItemsRect.bottom};
    normal = WindowRecord->scrollmarkercolor;
    active = WindowRecord->scrollmarkeractivecolor;
  }
  // A marker shows the active colour while the level scrolls in its direction.
  DrawArrowGlyph(dc, up, ScrollState == 1 ? active : normal, kArrowUp);
  DrawArrowGlyph(dc, down, ScrollState == 2 ? active : normal, kArrowDown);
}

// The whole window is composed in memory and copied in one blit, so rows and markers never show
// half drawn.
void TbsSkinPopupWindow::PaintTo(gdi::Bitmap& bitmap) const {
  bitmap.reset(width_, height_);
  gdi::DeviceContext dc(bitmap);
  DrawBackground(dc, width_, height_);
  for (const auto& item : ItemViews) item->Draw(dc);
  if (Scrolling) DrawScrollMarkers(dc, width_, height_);
}

void TbsSkinPopupWindow::Paint() {
  PaintDC paint(Desktop::current(), handle_);
  if (!paint) return;
  gdi::Bitmap bitmap;
  PaintTo(bitmap);
  paint->bitBlt(0, 0, bitmap.width(), bitmap.height(), bitmap, 0, 0);
}

void TbsSkinPopupWindow::Redraw(int index) {
  if (index < 0 || index >= int(ItemViews.size())) return;
  TbsSkinMenuItem& item = *ItemViews[std::size_t(index)];
  // A morphing row is not drawn here. The morph timer starts and MorphTick draws each step.
  if (item.Morphs()) {
    Desktop::current().setTimer(handle_, kMorphTimer, kMorphInterval);
    return;
  }
  if (!item.InWindow) return;
  WindowDC dc = Desktop::current().getDC(handle_);
  if (dc) item.Draw(*dc);
}

void TbsSkinPopupWindow::RedrawMarkers() {
  // The markers are drawn over the rows, so the whole window is redrawn rather than the markers
  // alone.
  if (!Scrolling) return;
  WindowDC dc = Desktop::current().getDC(handle_);
  if (!dc) return;
  gdi::Bitmap bitmap;
  PaintTo(bitmap);
  dc->bitBlt(0, 0, bitmap.width(), bitmap.height(), bitmap, 0, 0);
}

void TbsSkinPopupWindow::MorphTick() {
  bool stepped = false;
  WindowDC dc = Desktop::current().getDC(handle_);
  for (const auto& view : ItemViews) {
    TbsSkinMenuItem& item = *view;
    if (!item.Morphs()) continue;
    // A morphing row scrolled out of view loses its highlight and snaps back to the normal look,
    // without animation.
    if (!item.InWindow && item.MorphFactor != 0) {
      item.Active = item.Down = false;
      item.MorphFactor = 0;
      continue;
    }
    if (!item.MorphPending()) continue;
    // Kept on the tenths, so that five steps land exactly on 0 or 1.
    const double next = item.MorphFactor + (item.Highlighted() ? kMorphStep : -kMorphStep);
    item.MorphFactor = std::clamp(std::round(next * 10) / 10, 0.0, 1.0);
    if (dc) item.Draw(*dc);
    stepped = true;
  }
  // The timer stops once no row stepped. A later Redraw of a morphing row starts it again.
  if (!stepped) Desktop::current().killTimer(handle_, kMorphTimer);
}

// --- Pointer ----------------------------------------------------------------------------------

int TbsSkinPopupWindow::ItemAt(gdi::Point client) const {
  // Only rows shown in the window are hit, so a point over a scrolled-away row's old rectangle
  // gives -1.
  for (std::size_t i = 0; i < ItemViews.size(); ++i)
    if (ItemViews[i]->InWindow && ItemViews[i]->ItemRect.contains(client)) return int(i);
  return -1;
}

gdi::Rect TbsSkinPopupWindow::ItemScreenRect(int index) const {
  // at() throws on an index outside the views.
  const gdi::Rect r = ItemViews.at(std::size_t(index))->ItemRect;
  const RECT w = Desktop::current().windowRect(handle_);
  return r.offsetBy(w.left, w.top);
}

void TbsSkinPopupWindow::HoverAt(gdi::Point p) {
  if (Scrolling) {
    const gdi::Rect up{CurItemsRect.left, CurItemsRect.top, CurItemsRect.right, CurItemsRect.top + kMenuScrollBand};
    const gdi::Rect down{CurItemsRect.left, CurItemsRect.bottom - kMenuScrollBand, CurItemsRect.right,
                         CurItemsRect.bottom};
    // The last row is shown when FirstVisible + VisibleCount reaches the row count; then the down
    // band does not start scrolling.
    const bool lastShown = FirstVisible + VisibleCount >= int(ItemViews.size());
    if (up.contains(p)) {
      // Scrolling starts only from the still state and only when there is room in that direction.
      // A band already scrolling is left to ScrollTick.
      if (ScrollState == 0 && FirstVisible > 0) {
        ScrollState = 1;
        RedrawMarkers();
        StartScroll();
      }
    } else if (down.contains(p)) {
      if (ScrollState == 0 && !lastShown) {
        ScrollState = 2;
        RedrawMarkers();
        StartScroll();
      }
    } else if (ScrollState != 0) {
      StopScroll();
    }
  }
  if (ItemViews.empty()) return;
  PrevActiveIndex = ActiveIndex;
  // Over no row (a gap or a scroll band), ActiveIndex stays as it was, so the highlight remains.
  if (const int under = ItemAt(p); under != -1) ActiveIndex = under;
  const int count = int(ItemViews.size());
  if (ActiveIndex >= count) ActiveIndex = -1;
  if (PrevActiveIndex >= count) PrevActiveIndex = -1;
  if (ActiveIndex == PrevActiveIndex) {
    if (ActiveIndex == -1) return;
    TbsSkinMenuItem& item = *ItemViews[std::size_t(ActiveIndex)];
    // The pointer takes over a row first highlighted by the keyboard. For a row with a submenu,
    // this counts as a pointer entry so the submenu action runs.
    if (item.KeySelected) {
      item.KeySelected = false;
      if (item.MenuItem->Count() > 0) Enter(ActiveIndex, false);
    }
    return;
  }
  // Disabled rows and separators are neither left nor entered, but ActiveIndex still follows the
  // pointer onto them.
  if (PrevActiveIndex != -1 && ItemViews[std::size_t(PrevActiveIndex)]->Usable()) Leave(PrevActiveIndex);
  if (ActiveIndex != -1 && ItemViews[std::size_t(ActiveIndex)]->Usable()) Enter(ActiveIndex, false);
}

void TbsSkinPopupWindow::PointerAway() {
  // Leaving the window stops any band scrolling.
  if (Scrolling && ScrollState != 0) StopScroll();
}

void TbsSkinPopupWindow::ReleasedAt(gdi::Point p) {
  // HoverAt runs first so ActiveIndex matches the release point before the check.
  HoverAt(p);
  if (ActiveIndex == -1) return;
  const int under = ItemAt(p);
  // A release that ends anywhere but on the active row, or on a separator, chooses nothing.
  if (under != ActiveIndex || ItemViews[std::size_t(ActiveIndex)]->IsSeparator()) return;
  Click(ActiveIndex);
}

// --- Item states --------------------------------------------------------------------------------

void TbsSkinPopupWindow::Enter(int index, bool keyboard) {
  TbsSkinMenuItem& item = *ItemViews.at(std::size_t(index));
  item.Active = true;
  // Every other row still marked as having its submenu open loses that mark.
  for (std::size_t i = 0; i < ItemViews.size(); ++i) {
    if (int(i) == index || !ItemViews[i]->Down) continue;
    ItemViews[i]->Down = false;
    Redraw(int(i));
  }
  // A pointer entering a keyboard-highlighted row only redraws it. HoverAt decides later whether
  // the pointer takes the row over.
  if (item.KeySelected && !keyboard) {
    Redraw(index);
  } else if (item.Down) {
    // Back on the item whose submenu is open: only the levels below that submenu close.
    if (TbsSkinPopupWindow* sub = Menu.LevelAfter(*this)) sub->CloseBelow();
  } else {
    Redraw(index);
    Menu.ItemAction(*this, item, keyboard, false);
  }
}

void TbsSkinPopupWindow::Leave(int index) {
  TbsSkinMenuItem& item = *ItemViews.at(std::size_t(index));
  item.Active = false;
  item.KeySelected = false;
  // A row whose submenu is open keeps its highlighted look.
  if (!item.Down) Redraw(index);
  // Leaving the row whose submenu was waiting on the delay cancels that wait.
  if (Menu.PendingItem() == &item) {
    Menu.StopSubmenuTimer();
    Menu.ForgetPending(item);
  }
}

void TbsSkinPopupWindow::Click(int index) {
  TbsSkinMenuItem& item = *ItemViews.at(std::size_t(index));
  item.KeySelected = false;
  // A row whose submenu is already open, or a disabled row, ignores the click.
  if (!item.Down && item.MenuItem->Enabled()) Menu.ItemAction(*this, item, false, true);
}

void TbsSkinPopupWindow::CloseBelow() {
  Menu.CloseLevelsAfter(*this);
  ClearDown();
}

void TbsSkinPopupWindow::ClearDown() {
  for (std::size_t i = 0; i < ItemViews.size(); ++i) {
    if (!ItemViews[i]->Down) continue;
    ItemViews[i]->Down = false;
    Redraw(int(i));
  }
}

// --- Keyboard -------------------------------------------------------------------------------------

void TbsSkinPopupWindow::HandleKey(UINT key) {
  Desktop& d = Desktop::current();
  // A hidden level ignores keys.
  if (!d.isWindowVisible(handle_)) return;
  const std::vector<classlib::TMenuItem*> rows = Rows();
  // An accelerator key moves the highlight to its row and chooses it at once, as a click would.
  if (const int row = classlib::AcceleratorRow(rows, key); row != -1) {
    // A disabled window ignores accelerators but still handles the other keys.
    if (!d.isWindowEnabled(handle_)) return;
    if (ActiveIndex != -1 && ActiveIndex != row) Leave(ActiveIndex);
    Enter(row, false);
    ActiveIndex = row;
    Click(row);
    return;
  }
  switch (key) {
    case VK_RETURN:
      if (ActiveIndex != -1) Click(ActiveIndex);
      return;
    case VK_ESCAPE:
    case VK_LEFT:
      if (Menu.MenuWindows.size() >= 2) {
        // The outer level is taken before closing, because CloseLevels shrinks MenuWindows. The
        // innermost level, which may be this one, is freed there.
        TbsSkinPopupWindow& outer = *Menu.MenuWindows[Menu.MenuWindows.size() - 2];
        Menu.CloseLevels(int(Menu.MenuWindows.size()) - 1);
        outer.ClearDown();
      } else if (key == VK_ESCAPE) {
        Menu.CloseMenu();
      }
      return;
    case VK_UP: SelectPrev(); return;
    case VK_DOWN: SelectNext(); return;
    case VK_RIGHT:
      // Right opens the highlighted row's submenu by clicking it. On a row without children it
      // does nothing.
      if (ActiveIndex != -1 && ItemViews[std::size_t(ActiveIndex)]->MenuItem->Count() > 0) Click(ActiveIndex);
      return;
    default: return;
  }
}

void TbsSkinPopupWindow::SelectNext() {
  const std::vector<classlib::TMenuItem*> rows = Rows();
  const int next = classlib::NextSelectableRow(rows, ActiveIndex);
  // The keyboard moves the view only while the pointer is not scrolling a band.
  if (Scrolling && ScrollState == 0 && next != -1) {
    if (next < FirstVisible) {
      FirstVisible = 0;  // wrapped to the top
      LayoutItems();
    }
    // The view moves one row at a time and relays after each step, because row heights differ and
    // VisibleCount changes with FirstVisible.
    while (next >= FirstVisible + VisibleCount && FirstVisible + VisibleCount < int(ItemViews.size())) {
      ++FirstVisible;
      LayoutItems();
    }
    Desktop::current().invalidateRect(handle_, nullptr, false);
  }
  if (next == -1 || next == ActiveIndex) return;
  const int old = ActiveIndex;
  ActiveIndex = next;
  ItemViews[std::size_t(next)]->KeySelected = true;
  // The new row is entered before the old one is left. Leave then cancels a pending submenu only
  // if it still belongs to the old row.
  Enter(next, true);
  if (old != -1) Leave(old);
}

void TbsSkinPopupWindow::SelectPrev() {
  const std::vector<classlib::TMenuItem*> rows = Rows();
  const int prev = classlib::PrevSelectableRow(rows, ActiveIndex);
  if (Scrolling && ScrollState == 0 && prev != -1) {
    if (prev >= FirstVisible + VisibleCount) {
      // Wrapping to the end shows the last page, whose first row MenuLastPageStart computes from
      // the row heights.
      FirstVisible = MenuLastPageStart(CurItemsRect, RowHeights());  // wrapped to the end
      LayoutItems();
    }
    // The view moves back one row at a time until the selected row is at or below the first shown
    // row.
    while (prev < FirstVisible && FirstVisible > 0) {
      --FirstVisible;
      LayoutItems();
    }
    Desktop::current().invalidateRect(handle_, nullptr, false);
  }
  if (prev == -1 || prev == ActiveIndex) return;
  const int old = ActiveIndex;
  ActiveIndex = prev;
  ItemViews[std::size_t(prev)]->KeySelected = true;
  Enter(prev, true);
  if (old != -1) Leave(old);
}

// --- Scrolling ------------------------------------------------------------------------------------

void TbsSkinPopupWindow::ScrollUp(bool wrap) {
  if (FirstVisible > 0) {
    --FirstVisible;
  } else if (wrap) {
    FirstVisible = MenuLastPageStart(CurItemsRect, RowHeights());
  } else {
    // At the top without wrapping, nothing changes and nothing is redrawn.
    return;
  }
  LayoutItems();
  Desktop::current().invalidateRect(handle_, nullptr, false);
}

void TbsSkinPopupWindow::ScrollDown(bool wrap) {
  // This compares the last shown index with the last index. With 20 rows, FirstVisible 12 and
  // VisibleCount 8, row 19 is shown, so the view moves only when wrapping.
  if (FirstVisible + VisibleCount - 1 < int(ItemViews.size()) - 1) {
    ++FirstVisible;
  } else if (wrap) {
    FirstVisible = 0;
  }
  LayoutItems();
  Desktop::current().invalidateRect(handle_, nullptr, false);
}

void TbsSkinPopupWindow::StartScroll() {
  // Open submenus below this level close first, so none stays attached to a row that is moving
  // away.
  Menu.CloseLevelsAfter(*this);
  ClearDown();
  Desktop::current().setTimer(handle_, kScrollTimer, kScrollInterval);
}

void TbsSkinPopupWindow::StopScroll() {
  ScrollState = 0;
  RedrawMarkers();
  Desktop::current().killTimer(handle_, kScrollTimer);
}

void TbsSkinPopupWindow::ScrollTick() {
  // Each tick moves one row, until the first or the last row is in view, and then scrolling stops.
  if (ScrollState == 1 && FirstVisible > 0) {
    ScrollUp(false);
  } else if (ScrollState == 2 && FirstVisible + VisibleCount < int(ItemViews.size())) {
    ScrollDown(false);
  } else {
    StopScroll();
  }
}

// --- Messages -------------------------------------------------------------------------------------

LRESULT TbsSkinPopupWindow::WindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Desktop& d = Desktop::current();
  switch (msg) {
    // Clicking the level never activates it, so focus stays where it was.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Erasing is skipped because WM_PAINT covers the whole window from its bitmap.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_TIMER:
      // Both timers belong to this window and are told apart by their ids.
      if (wParam == kScrollTimer) ScrollTick();
      else if (wParam == kMorphTimer) MorphTick();
      return 0;
    default: return d.defWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace skin
