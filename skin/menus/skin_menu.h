// TbsSkinMenu: the menu engine a skinned form's frame owns. It shows every skinned menu of the
// form (popup menus, the system menu, an edit box's context menu): it keeps the stack of open
// levels (outermost first), opens submenus after the submenu delay on the clock, closes the
// menu and runs the chosen command once every menu window is gone, and tells the form and the
// control the menu was opened for (WM_SKINMENU_CLOSED, WM_SKINMENU_COMMAND).
//
// The mouse and keyboard protocol is the class library's TMenuTracker, which the plain menu
// window uses too: the first level holds the capture, a press outside every level closes the
// menu without a command, and key presses reach the innermost level while a menu is open.
#pragma once

#include <memory>
#include <vector>

#include "platform/classlib/control.h"
#include "platform/classlib/font.h"
#include "platform/classlib/form.h"
#include "platform/classlib/menu_tracker.h"
#include "platform/classlib/timer.h"
#include "skin/data/skin_data.h"
#include "skin/menus/skin_popup_window.h"

namespace skin {

class TbsSkinMenu : public classlib::TComponent, public classlib::AccessibleObject, private classlib::TMenuTracker {
 public:
  explicit TbsSkinMenu(classlib::TComponent* owner);
  ~TbsSkinMenu() override;

  // Settings (the frame sets them through its properties of the same names).
  int MaxMenuItemsInWindow = 0;  // 0: no limit
  bool MenusAlphaBlend = false;
  bool MenusAlphaBlendAnimation = false;
  std::uint8_t MenusAlphaBlendValue = 150;
  bool UseSkinFontInMenu = true;
  int DefMenuItemHeight = 20;
  classlib::TFont& DefMenuItemFont() { return defMenuItemFont_; }
  const classlib::TFont& DefMenuItemFont() const { return defMenuItemFont_; }

  // The form whose frame owns the engine; its monitor's work area bounds the menus.
  classlib::TCustomForm* MenuForm = nullptr;

  // The open levels, outermost first.
  std::vector<std::unique_ptr<TbsSkinPopupWindow>> MenuWindows;
  bool Showing() const { return showing_; }
  bool FirstWindow() const { return firstWindow_; }
  classlib::TControl* SourceControl() const { return sourceControl_; }
  classlib::TControl* NotifyControl() const { return notifyControl_; }
  const gdi::Rect& MenuWorkArea() const { return menuWorkArea_; }
  TbsSkinData* MenuSkinData() const { return menuSkinData_; }
  // The item whose submenu opens when the submenu delay ends, or none.
  TbsSkinMenuItem* PendingItem() const { return pendingItem_; }
  bool SubmenuTimerRunning() const { return submenuTimer_->Enabled(); }

  // Opens a new menu of parentItem's children from startIndex on, anchored at the screen
  // rectangle anchor, for control (none for popup and system menus).
  void ShowMenu(classlib::TControl* control, TbsSkinData* skinData, bool upward, classlib::TMenuItem* parentItem,
                const gdi::Rect& anchor, int startIndex);
  // Closes every level and tells the form.
  void CloseMenu();
  // Frees the levels from the innermost down to index n; n = 0 ends the menu.
  void CloseLevels(int n);
  // Frees the levels after window.
  void CloseLevelsAfter(const TbsSkinPopupWindow& window);
  // The level opened below window, or none.
  TbsSkinPopupWindow* LevelAfter(const TbsSkinPopupWindow& window) const;
  // Opens a level for parentItem's children below the last one.
  void OpenLevel(const gdi::Rect& anchor, classlib::TMenuItem* parentItem, bool upward, bool submenu, int startIndex);
  // What entering (keyboard or mouse) or clicking an item does.
  void ItemAction(TbsSkinPopupWindow& window, TbsSkinMenuItem& item, bool keyboard, bool click);
  // The item view is going: forget it as the pending item.
  void ForgetPending(const TbsSkinMenuItem& item);
  void StopSubmenuTimer();

  // Accessibility (skin_menu_accessible.cpp): each open level as a popup menu at the top of the
  // tree, its items with their checked, disabled and highlighted states; an item's action
  // chooses it as a click does.
  void FillAccessible(classlib::AccessibleBuilder& builder, int parent) override;
  bool DoAccessibleAction(std::uint32_t part) override;

  // A key for the open menu: it goes to the innermost level.
  void HandleMenuKey(user::UINT virtualKey);

  // Called by the level windows' procedures.
  bool LevelMessage(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam) {
    return TrackMessage(hwnd, msg, wParam, lParam);
  }
  using classlib::TMenuTracker::Tracking;

  static constexpr unsigned kSubmenuDelay = 500;

 protected:
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

 private:
  std::vector<user::HWND> LevelWindows() const override;
  void PointerMoved(user::HWND level, gdi::Point client) override;
  void ButtonReleased(user::HWND level, gdi::Point client, user::MouseButton button) override;
  void Cancel() override { CloseMenu(); }
  void KeyPressed(user::UINT virtualKey) override;
  void SubmenuDelayEnded();
  void RunCommand(classlib::TMenuItem* item);
  void Tell(classlib::TControl* control, user::UINT msg);
  void SetSourceControl(classlib::TControl* control);
  void SetNotifyControl(classlib::TControl* control);

  classlib::TFont defMenuItemFont_;
  classlib::ComponentPtr<classlib::TTimer> submenuTimer_;
  TbsSkinMenuItem* pendingItem_ = nullptr;
  TbsSkinPopupWindow* pendingWindow_ = nullptr;
  bool showing_ = false;
  bool firstWindow_ = false;
  classlib::TControl* sourceControl_ = nullptr;
  classlib::TControl* notifyControl_ = nullptr;
  gdi::Rect menuWorkArea_;
  TbsSkinData* menuSkinData_ = nullptr;
};

}  // namespace skin
