// TbsSkinPopupWindow: one open level of a skinned menu. A borderless top-most tool window that
// never takes activation; it lists the visible items of one parent item, sizes and places
// itself on the work area (menu_layout.h), scrolls when the items do not fit, follows the
// pointer (handed to it by the menu engine's tracking) and answers the keyboard.
//
// Drawn from the skin data's [POPUPWINDOW] record (the window picture, its corner points and
// items rectangle) and the first menu item record; with no window picture or an empty skin, in
// the plain look.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/classlib/image_list.h"
#include "platform/classlib/menus.h"
#include "platform/gdi/font.h"
#include "platform/gdi/region.h"
#include "platform/user/types.h"
#include "skin/data/skin_data.h"
#include "skin/menus/menu_layout.h"
#include "skin/menus/skin_menu_item.h"

namespace skin {

class TbsSkinMenu;

class TbsSkinPopupWindow {
 public:
  // A level of menu drawn from skinData (none: the plain look); the window is created hidden.
  TbsSkinPopupWindow(TbsSkinMenu& menu, TbsSkinData* skinData);
  ~TbsSkinPopupWindow();
  TbsSkinPopupWindow(const TbsSkinPopupWindow&) = delete;
  TbsSkinPopupWindow& operator=(const TbsSkinPopupWindow&) = delete;

  TbsSkinMenu& Menu;
  user::HWND Handle() const { return handle_; }

  std::vector<std::unique_ptr<TbsSkinMenuItem>> ItemViews;
  const TbsDataSkinPopupWindow* WindowRecord = nullptr;  // none: plain look
  const gdi::Bitmap* WindowPicture = nullptr;
  const gdi::Bitmap* WindowMask = nullptr;
  const TbsDataSkinMenuItem* ItemRecord = nullptr;
  classlib::TMenuItem* ParentItem = nullptr;

  int ActiveIndex = -1;
  int PrevActiveIndex = -1;
  bool Scrolling = false;
  bool ItemLimited = false;
  int ScrollState = 0;  // 0 none, 1 up, 2 down
  int FirstVisible = 0;
  int VisibleCount = 0;
  gdi::Rect CurItemsRect;
  classlib::TCustomImageList* ItemImages = nullptr;
  int GlyphColumnWidth = 19;
  gdi::Point ShowPos;

  // The further picture of the skin data at index, or none.
  const gdi::Bitmap* SkinPicture(int index) const;
  // The font items are drawn with.
  const gdi::FontSpec& ItemFont() const { return itemFont_; }
  // The size metrics the layout functions take.
  MenuLevelMetrics Metrics() const;

  // Builds the item views of parent's children from startIndex on, sizes, places and shows
  // the window without activating it, and highlights the first usable item.
  void ShowLevel(const gdi::Rect& anchor, classlib::TMenuItem* parent, int startIndex, bool submenu, bool upward);

  // Input, handed on by the engine.
  void HoverAt(gdi::Point client);
  void PointerAway();
  void ReleasedAt(gdi::Point client);
  void HandleKey(user::UINT key);

  // Item states.
  void Enter(int index, bool keyboard);
  void Leave(int index);
  void Click(int index);
  void SelectNext();
  void SelectPrev();
  // This level's submenu closed: its items lose Down.
  void CloseBelow();
  void ClearDown();

  // Draws one item now (or starts its morph).
  void Redraw(int index);
  // The whole window into bitmap (size of the window).
  void PaintTo(gdi::Bitmap& bitmap) const;
  // The item under a client point among the shown ones, or -1.
  int ItemAt(gdi::Point client) const;
  // An item's rectangle on the screen.
  gdi::Rect ItemScreenRect(int index) const;

  void ScrollUp(bool wrap);
  void ScrollDown(bool wrap);

  static constexpr user::UINT_PTR kScrollTimer = 1;
  static constexpr user::UINT_PTR kMorphTimer = 2;

  // The window's own messages (painting, timers, activation), after the engine's tracking.
  user::LRESULT WindowMessage(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam);

 private:
  void BuildItems(classlib::TMenuItem* parent, int startIndex);
  void LayoutItems();
  void UpdateWindowRegion();
  void Paint();
  void DrawBackground(gdi::DeviceContext& dc, int width, int height) const;
  void DrawScrollMarkers(gdi::DeviceContext& dc, int width, int height) const;
  void RedrawMarkers();
  void StartScroll();
  void StopScroll();
  void ScrollTick();
  void MorphTick();
  bool LastShown(int index) const { return index == FirstVisible + VisibleCount - 1; }
  std::vector<classlib::TMenuItem*> Rows() const;
  std::vector<int> RowHeights() const;

  user::HWND handle_;
  TbsSkinData* skinData_ = nullptr;
  gdi::FontSpec itemFont_;
  std::optional<gdi::Region> region_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace skin
