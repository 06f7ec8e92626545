// TTrayIcon: the application's icon in the notification area (the tray). It shows Icon with
// Hint as its tip while shown; a left click fires OnClick, a double-click OnDblClick, and a
// right click shows PopupMenu at the cursor. With MinimizeToTray set the application lives in
// the tray while minimized: the icon shows and minimizing hides the main form (no task-bar
// button) until ShowMainForm brings it back. On a display without a tray the icon cannot show,
// and the application then minimizes as usual so that it can always be brought back.
#pragma once

#include <string>

#include "platform/classlib/component.h"
#include "platform/classlib/graphics.h"
#include "platform/user/types.h"

namespace classlib {

class TPopupMenu;

class TTrayIcon : public TComponent {
 public:
  explicit TTrayIcon(TComponent* owner);
  ~TTrayIcon() override;
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TIcon& Icon() { return icon_; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);

  // Shows the icon (again, with the current picture and tip); false when the display has no
  // tray. HideIcon takes it away.
  bool ShowIcon();
  void HideIcon();
  bool IconVisible() const { return iconVisible_; }

  bool MinimizeToTray() const { return minimizeToTray_; }
  void SetMinimizeToTray(bool value);
  // Brings the main form back on the screen (shown, in front).
  void ShowMainForm();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  // The message the tray posts to the icon's window.
  static constexpr user::UINT kCallbackMessage = 0x0400 + 0x0B00;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  user::HWND Window();
  void IconEvent(user::UINT mouseMessage);

  TIcon icon_;
  std::string hint_;
  TPopupMenu* popupMenu_ = nullptr;
  bool iconVisible_ = false;
  bool minimizeToTray_ = false;
  user::HWND window_;
};

}  // namespace classlib
