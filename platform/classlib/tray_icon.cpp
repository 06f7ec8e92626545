/*
 * Shows an icon in the tray through a hidden window that Window() makes on first need. The tray
 * reports mouse actions to that window as kCallbackMessage, and IconEvent turns them into OnClick,
 * OnDblClick or the popup menu. ShowIcon adds the icon, or modifies it once it is visible. Its
 * result decides whether MinimizeToTray may hide the main form. The popup menu is watched through
 * free notifications, so a freed menu is cleared.
 */
#include "platform/classlib/tray_icon.h"

#include "platform/classlib/application.h"
#include "platform/classlib/class_builder.h"
#include "platform/classlib/menus.h"
#include "platform/classlib/message_window.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace classlib {

using namespace user;

namespace {

constexpr const char* kTrayWindowClass = "TTrayIconWindow";
constexpr UINT kIconId = 1;
// The size asked of Icon through ImageForSize for the tray picture.
constexpr int kIconSize = 16;

}  // namespace

const ClassInfo& TTrayIcon::ClassType() {
  static const ClassInfo info = ClassBuilder<TTrayIcon>("TTrayIcon", TComponent::ClassType())
                                    .Object("Icon", &TTrayIcon::Icon)
                                    .String("Hint", &TTrayIcon::Hint, &TTrayIcon::SetHint)
                                    .Reference<TPopupMenu>("PopupMenu", &TTrayIcon::PopupMenu, &TTrayIcon::SetPopupMenu)
                                    .Boolean("MinimizeToTray", &TTrayIcon::MinimizeToTray, &TTrayIcon::SetMinimizeToTray)
                                    .Event("OnClick", &TTrayIcon::OnClick)
                                    .Event("OnDblClick", &TTrayIcon::OnDblClick)
                                    .Creatable()
                                    .Build();
  return info;
}

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner) {}

TTrayIcon::~TTrayIcon() {
  // Turned back off only when this icon had MinimizeToTray set, so the main form is not left
  // hidden once the icon is gone.
  if (minimizeToTray_ && Application != nullptr) Application->MinimizeHidesMainForm = false;
  // Destroying the window takes its icon out of the tray.
  DeallocateHWnd(window_);
}

void TTrayIcon::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Drops the pointer when the menu is freed, so a later right click never uses it.
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TTrayIcon::SetPopupMenu(TPopupMenu* menu) {
  // Reassigning the same menu keeps its registration. Any other earlier menu stops notifying this
  // icon.
  if (popupMenu_ != nullptr && popupMenu_ != menu) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  if (menu != nullptr) menu->FreeNotification(this);
}

void TTrayIcon::SetHint(const std::string& hint) {
  hint_ = hint;
  // A new tip reaches the tray at once while the icon is shown.
  if (iconVisible_) ShowIcon();
}

HWND TTrayIcon::Window() {
  if (window_) return window_;
  window_ = AllocateHWnd(kTrayWindowClass, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == kCallbackMessage && w == kIconId) {
      try {
        IconEvent(UINT(l));
      } catch (...) {
        TApplication::HandleCurrentException(this);
      }
      return 0;
    }
    // When the window is destroyed, the handle is forgotten and the icon counted gone. The next
    // ShowIcon then makes a new window and adds the icon afresh.
    if (m == WM_NCDESTROY && h == window_) {
      window_ = {};
      iconVisible_ = false;
    }
    return Desktop::current().defWindowProc(h, m, w, l);
  });
  return window_;
}

bool TTrayIcon::ShowIcon() {
  // In the designer the icon never shows.
  if (IsDesigning()) return false;
  NOTIFYICONDATA data;
  data.hWnd = Window();
  data.uID = kIconId;
  data.uCallbackMessage = kCallbackMessage;
  if (!icon_.Empty()) data.icon = icon_.ImageForSize(kIconSize);
  data.tip = hint_;
  Desktop& d = Desktop::current();
  // NIM_ADD is used the first time and NIM_MODIFY once shown. A failed call leaves iconVisible_
  // false, so the next call tries NIM_ADD again.
  iconVisible_ = d.shellNotifyIcon(iconVisible_ ? NIM_MODIFY : NIM_ADD, data);
  return iconVisible_;
}

void TTrayIcon::HideIcon() {
  // Hiding an icon that is not shown does nothing and sends nothing to the tray.
  if (!iconVisible_) return;
  NOTIFYICONDATA data;
  data.hWnd = window_;
  data.uID = kIconId;
  Desktop::current().shellNotifyIcon(NIM_DELETE, data);
  iconVisible_ = false;
}

void TTrayIcon::SetMinimizeToTray(bool value) {
  minimizeToTray_ = value;
  if (IsLoading() || IsDesigning()) return;
  // Hiding the main form is safe only while the icon is there to bring it back.
  const bool inTray = value && ShowIcon();
  // When ShowIcon fails, or value is false, the main form minimizes as usual.
  if (Application != nullptr) Application->MinimizeHidesMainForm = inTray;
}

void TTrayIcon::ShowMainForm() {
  if (Application == nullptr || Application->MainForm() == nullptr) return;
  TCustomForm* form = Application->MainForm();
  // A main form without a window has nothing to show.
  if (!form->WindowHandle()) return;
  Desktop::current().showWindow(form->WindowHandle(), SW_SHOW);
}

void TTrayIcon::IconEvent(UINT mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONUP:
      if (OnClick) OnClick(this);
      break;
    case WM_LBUTTONDBLCLK:
      if (OnDblClick) OnDblClick(this);
      break;
    case WM_RBUTTONUP:
      if (popupMenu_ != nullptr) {
        // The menu opens at the cursor position read from the desktop when the message is handled.
        const POINT at = Desktop::current().cursorPos();
        popupMenu_->Popup(at.x, at.y);
      }
      break;
    default: break;
  }
}

}  // namespace classlib
