// Minimizing to the tray: through the application's tray icon (a component of the class
// library) the frame hides the application in the tray and brings it back, and gives the icon
// its own tray menu when the icon has none.
#include "platform/classlib/application.h"
#include "platform/classlib/menus.h"
#include "platform/classlib/tray_icon.h"
#include "platform/user/system_values.h"
#include "skin/frame/skin_frame.h"

namespace skin {

// Builds the frame's own tray menu: restore, a separator, then close, all owned by the frame.
// SetTrayIcon hands it only to an icon that has no popup menu yet.
void TbsSkinFrame::CreateTrayMenu() {
  trayMenu_ = new TbsSkinPopupMenu(this);
  const auto add = [this](const char* name, const char* caption, classlib::TNotifyEvent onClick) {
    auto* item = new classlib::TMenuItem(this);
    // The separator passes an empty name and stays unnamed. The other two names differ from the
    // system-menu item names, so SystemMenuItems, which frees this frame's items by those names,
    // leaves them in place.
    if (*name != '\0') item->SetName(name);
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    trayMenu_->Items()->Add(item);
    return item;
  };
  add("TRAY_BSF_RESTORE", "还原(&R)", [this](classlib::TObject*) { RestoreFromTray(); });
  add("", "-", nullptr);
  auto* close = add("TRAY_BSF_CLOSE", "关闭(&C)", [this](classlib::TObject*) { ownerForm_->Close(); });
  close->SetShortCut(classlib::ShortCut(user::VK_F4, classlib::scAlt));
}

void TbsSkinFrame::SetTrayIcon(classlib::TTrayIcon* icon) {
  // The free notification is dropped only from a different previous icon. Reassigning the same
  // icon just registers it again.
  if (trayIcon_ != nullptr && trayIcon_ != icon) trayIcon_->RemoveFreeNotification(this);
  trayIcon_ = icon;
  if (icon != nullptr) {
    icon->FreeNotification(this);
    if (!AlwaysShowInTray) icon->HideIcon();
    // Minimize-to-tray on the icon is switched on only by HideInTray and off again by
    // RestoreFromTray.
    icon->SetMinimizeToTray(false);
    if (icon->PopupMenu() == nullptr) {
      icon->SetPopupMenu(trayMenu_);
      // A double-click handler the icon already has is kept.
      if (!icon->OnDblClick) icon->OnDblClick = [this](classlib::TObject*) { RestoreFromTray(); };
    }
  }
  // At design time the biMinimizeToTray border icon follows whether an icon is set, and the
  // caption buttons are rebuilt through SetBorderIcons.
  if (IsDesigning()) {
    TbsBorderIcons icons = borderIcons_;
    if (icon != nullptr) {
      icons.Include(biMinimizeToTray);
    } else {
      icons.Exclude(biMinimizeToTray);
    }
    SetBorderIcons(icons);
  }
}

void TbsSkinFrame::HideInTray() {
  if (trayIcon_ == nullptr) return;
  // Without an icon nothing happens. The icon is switched to minimize-to-tray before the
  // application minimizes, and OnMinimizeToTray fires last.
  trayIcon_->SetMinimizeToTray(true);
  if (classlib::Application != nullptr) classlib::Application->Minimize();
  if (OnMinimizeToTray) OnMinimizeToTray(this);
}

void TbsSkinFrame::RestoreFromTray() {
  if (trayIcon_ == nullptr) return;
  trayIcon_->SetMinimizeToTray(false);
  trayIcon_->ShowMainForm();
  if (classlib::Application != nullptr) classlib::Application->Restore();
  // Unless AlwaysShowInTray is set, the icon is hidden again after the restore, matching how
  // SetTrayIcon hides it on assignment.
  if (!AlwaysShowInTray) trayIcon_->HideIcon();
  if (OnRestoreFromTray) OnRestoreFromTray(this);
}

}  // namespace skin
