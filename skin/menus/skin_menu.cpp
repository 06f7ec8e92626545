/*
 * Runs a cascade of popup menu windows: MenuWindows holds one TbsSkinPopupWindow per open level,
 * the first level starting pointer tracking and closing all of them stopping it. Pointer, button
 * and key input passed in here reaches the levels. ItemAction decides, per item, whether to close
 * deeper levels, arm the submenu delay timer, open a submenu, or close everything and run a
 * command. The source control and the notify control are watched through free notifications and
 * told by message when the menu closes or a command runs.
 */
#include "skin/menus/skin_menu.h"

#include <algorithm>

#include "platform/classlib/accessibility.h"
#include "platform/classlib/application.h"
#include "platform/classlib/win_control.h"
#include "platform/user/desktop.h"
#include "skin/data/platform_helpers.h"
#include "skin/menus/skin_menu_messages.h"

namespace skin {

using namespace user;

TbsSkinMenu::TbsSkinMenu(classlib::TComponent* owner)
    : classlib::TComponent(owner), submenuTimer_(classlib::MakeComponent<classlib::TTimer>(nullptr)) {
  defMenuItemFont_.SetName("Arial");
  defMenuItemFont_.SetHeight(14);
  submenuTimer_->SetEnabled(false);
  // The timer stays disabled until a hover over an item with children arms it.
  submenuTimer_->SetInterval(kSubmenuDelay);
  submenuTimer_->SetOnTimer([this](classlib::TObject*) { SubmenuDelayEnded(); });
}

TbsSkinMenu::~TbsSkinMenu() {
  // Tracking stops before the levels go; pop_back destroys them deepest first, and the controls
  // are released last.
  StopTracking();
  pendingItem_ = nullptr;
  while (!MenuWindows.empty()) MenuWindows.pop_back();
  SetSourceControl(nullptr);
  SetNotifyControl(nullptr);
}

void TbsSkinMenu::Notification(classlib::TComponent* component, classlib::TOperation operation) {
  if (operation == classlib::opRemove) {
    if (component == sourceControl_) sourceControl_ = nullptr;
    if (component == notifyControl_) notifyControl_ = nullptr;
    // Clearing these keeps the menu from messaging or using a control that is being destroyed.
    if (component == MenuForm) MenuForm = nullptr;
  }
  classlib::TComponent::Notification(component, operation);
}

void TbsSkinMenu::SetSourceControl(classlib::TControl* control) {
  if (sourceControl_ == control) return;
  // One control can be both source and notify control; its free notification stays while the other
  // role still holds it.
  if (sourceControl_ != nullptr && sourceControl_ != notifyControl_) RemoveFreeNotification(sourceControl_);
  sourceControl_ = control;
  if (control != nullptr) FreeNotification(control);
}

void TbsSkinMenu::SetNotifyControl(classlib::TControl* control) {
  if (notifyControl_ == control) return;
  if (notifyControl_ != nullptr && notifyControl_ != sourceControl_) RemoveFreeNotification(notifyControl_);
  notifyControl_ = control;
  if (control != nullptr) FreeNotification(control);
}

void TbsSkinMenu::Tell(classlib::TControl* control, UINT msg) {
  if (control == nullptr) return;
  auto* windowed = dynamic_cast<classlib::TWinControl*>(control);
  // A windowed control with a handle gets the message sent through the desktop; any other control
  // gets it through Perform.
  if (windowed != nullptr && windowed->HandleAllocated())
    Desktop::current().sendMessage(windowed->WindowHandle(), msg, 0, 0);
  else
    control->Perform(msg, 0, 0);
}

void TbsSkinMenu::ShowMenu(classlib::TControl* control, TbsSkinData* skinData, bool upward,
                           classlib::TMenuItem* parentItem, const gdi::Rect& anchor, int startIndex) {
  // firstWindow_ is true only while this call runs, and only when no menu was showing.
  firstWindow_ = !showing_;
  SetSourceControl(control);
  if (!MenuWindows.empty()) CloseLevels(0);
  menuWorkArea_ = GetMonitorArea(MenuForm != nullptr ? MenuForm->WindowHandle() : HWND{}, true);
  menuSkinData_ = skinData;
  // A missing parent or a startIndex past its last child opens no level.
  if (parentItem == nullptr || startIndex >= parentItem->Count()) return;
  showing_ = true;
  OpenLevel(anchor, parentItem, upward, false, startIndex);
  firstWindow_ = false;
}

void TbsSkinMenu::OpenLevel(const gdi::Rect& anchor, classlib::TMenuItem* parentItem, bool upward, bool submenu,
                            int startIndex) {
  // An empty skin counts as none, and the level gets no skin data.
  TbsSkinData* data = menuSkinData_ != nullptr && !menuSkinData_->SkinEmpty ? menuSkinData_ : nullptr;
  MenuWindows.push_back(std::make_unique<TbsSkinPopupWindow>(*this, data));
  TbsSkinPopupWindow& level = *MenuWindows.back();
  // Only the first level starts tracking, on its own window handle.
  if (MenuWindows.size() == 1) StartTracking(level.Handle());
  level.ShowLevel(anchor, parentItem, startIndex, submenu, upward);
  classlib::RaiseAccessibleEvent(classlib::AccEvent::MenuOpened, *this, classlib::AccPart::MenuLevel(int(MenuWindows.size()) - 1));
}

void TbsSkinMenu::CloseLevels(int n) {
  n = std::max(0, n);
  if (n == 0) StopTracking();
  while (int(MenuWindows.size()) > n) {
    MenuWindows.pop_back();
    // Each level closed raises MenuClosed with its own index, the deepest first.
    classlib::RaiseAccessibleEvent(classlib::AccEvent::MenuClosed, *this, classlib::AccPart::MenuLevel(int(MenuWindows.size())));
  }
  if (n != 0) return;
  showing_ = false;
  StopSubmenuTimer();
  // The source becomes the notify control before it is released. ItemAction closes the menu before
  // running a command, so the source can still be told WM_SKINMENU_COMMAND afterwards. The source
  // is released before it hears WM_SKINMENU_CLOSED.
  SetNotifyControl(sourceControl_);
  if (classlib::TControl* source = sourceControl_) {
    SetSourceControl(nullptr);
    Tell(source, WM_SKINMENU_CLOSED);
  }
}

void TbsSkinMenu::CloseLevelsAfter(const TbsSkinPopupWindow& window) {
  for (std::size_t i = 0; i < MenuWindows.size(); ++i) {
    if (MenuWindows[i].get() != &window) continue;
    // Nothing closes when window is the deepest level or is not a level.
    if (i + 1 < MenuWindows.size()) CloseLevels(int(i) + 1);
    return;
  }
}

TbsSkinPopupWindow* TbsSkinMenu::LevelAfter(const TbsSkinPopupWindow& window) const {
  for (std::size_t i = 0; i + 1 < MenuWindows.size(); ++i)
    if (MenuWindows[i].get() == &window) return MenuWindows[i + 1].get();
  return nullptr;
}

void TbsSkinMenu::CloseMenu() {
  CloseLevels(0);
  StopSubmenuTimer();
  pendingItem_ = nullptr;
  pendingWindow_ = nullptr;
  // The menu form hears WM_SKINMENU_CLOSED as well as the source control told by CloseLevels.
  if (MenuForm != nullptr && MenuForm->HandleAllocated())
    Desktop::current().sendMessage(MenuForm->WindowHandle(), WM_SKINMENU_CLOSED, 0, 0);
}

void TbsSkinMenu::StopSubmenuTimer() { submenuTimer_->SetEnabled(false); }

void TbsSkinMenu::ForgetPending(const TbsSkinMenuItem& item) {
  // Clearing the pending pair keeps the delay timer from reaching this item after it is forgotten.
  if (pendingItem_ != &item) return;
  pendingItem_ = nullptr;
  pendingWindow_ = nullptr;
}

void TbsSkinMenu::RunCommand(classlib::TMenuItem* item) {
  // An exception from the item's handler goes to the application's handler instead of unwinding
  // through the menu.
  try {
    item->Click();
  } catch (...) {
    classlib::TApplication::HandleCurrentException(item);
  }
}

void TbsSkinMenu::ItemAction(TbsSkinPopupWindow& window, TbsSkinMenuItem& item, bool keyboard, bool click) {
  const bool children = item.MenuItem->Count() > 0;
  // Hovering a leaf, or any hover, cancels a pending submenu.
  if (!children || (!click && !keyboard)) {
    StopSubmenuTimer();
    pendingItem_ = nullptr;
    pendingWindow_ = nullptr;
  }
  // Hovering a leaf closes every level deeper than its window.
  if (!children && !click) {
    CloseLevelsAfter(window);
    return;
  }
  if (!children) {
    classlib::TMenuItem* chosen = item.MenuItem;
    CloseMenu();  // every menu window is gone before the command runs
    RunCommand(chosen);
    // notifyControl_ was set from the source by CloseLevels; it is released before being told, so
    // it gets the message once.
    if (classlib::TControl* notify = notifyControl_) {
      SetNotifyControl(nullptr);
      Tell(notify, WM_SKINMENU_COMMAND);
    }
    return;
  }
  // Hovering an item with children arms the delay; SubmenuDelayEnded calls back here as a click.
  if (!click && !keyboard) {
    CloseLevelsAfter(window);
    pendingItem_ = &item;
    pendingWindow_ = &window;
    submenuTimer_->SetEnabled(true);
    return;
  }
  if (!click) return;  // the keyboard opens submenus with Return or Right
  RunCommand(item.MenuItem);
  // The handler may have closed the menu.
  if (std::none_of(MenuWindows.begin(), MenuWindows.end(), [&](const auto& w) { return w.get() == &window; })) return;
  StopSubmenuTimer();
  pendingItem_ = nullptr;
  pendingWindow_ = nullptr;
  CloseLevelsAfter(window);
  item.Down = true;
  // The item's index in its window gives the screen rectangle the submenu hangs from.
  int index = 0;
  for (std::size_t i = 0; i < window.ItemViews.size(); ++i)
    if (window.ItemViews[i].get() == &item) index = int(i);
  OpenLevel(window.ItemScreenRect(index), item.MenuItem, false, true, 0);
}

void TbsSkinMenu::SubmenuDelayEnded() {
  StopSubmenuTimer();
  // A pending pair cleared by ForgetPending or a direct action ends the delay with no submenu.
  if (pendingItem_ == nullptr || pendingWindow_ == nullptr) return;
  TbsSkinMenuItem& item = *pendingItem_;
  TbsSkinPopupWindow& window = *pendingWindow_;
  ItemAction(window, item, false, true);
}

std::vector<HWND> TbsSkinMenu::LevelWindows() const {
  std::vector<HWND> windows;
  for (const auto& level : MenuWindows) windows.push_back(level->Handle());
  return windows;
}

void TbsSkinMenu::PointerMoved(HWND level, gdi::Point client) {
  // A handler may close levels: walk a copy of the handles.
  for (HWND h : LevelWindows()) {
    for (const auto& window : MenuWindows) {
      if (window->Handle() != h) continue;
      // Only the level under the pointer hovers; every other level is told the pointer has left.
      if (h == level)
        window->HoverAt(client);
      else
        window->PointerAway();
      break;
    }
  }
}

void TbsSkinMenu::ButtonReleased(HWND level, gdi::Point client, MouseButton button) {
  // Only releases of the left button act.
  if (button != MouseButton::Left) return;
  for (const auto& window : MenuWindows) {
    if (window->Handle() != level) continue;
    window->ReleasedAt(client);
    return;
  }
}

void TbsSkinMenu::HandleMenuKey(UINT virtualKey) {
  // Keys go to the deepest open level only.
  if (!MenuWindows.empty()) MenuWindows.back()->HandleKey(virtualKey);
}

void TbsSkinMenu::KeyPressed(UINT virtualKey) { HandleMenuKey(virtualKey); }

}  // namespace skin
