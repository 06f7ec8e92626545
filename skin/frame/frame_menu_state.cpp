// The frame's bookkeeping around the skinned menus it opens. While one is open the frame puts
// its own application message handler in place of the application's: key presses go to the
// menu and wheel turns are dropped, so no window of the application sees either; the
// application's handler comes back when the menu closes. The keyboard's menu command (Alt, F10,
// Alt+Space) never opens a native menu: Alt+Space shows the skinned system menu.
//
// A skinned main menu bar would share this state (MainMenuOpen); the frame has none, so its
// menu mode is never entered and leaving it only tidies the state.
#include "platform/classlib/application.h"
#include "platform/user/api.h"
#include "platform/user/system_values.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/skin_frame.h"
#include "skin/frame/skin_hint.h"

namespace skin {

void TbsSkinFrame::InstallAppMessageHandler() {
  if (appHandlerInstalled_ || classlib::Application == nullptr) return;
  state_->SavedAppMessageHandler = classlib::Application->OnMessage;
  classlib::Application->OnMessage = [this](user::MSG& msg, bool& handled) { AppMessage(msg, handled); };
  appHandlerInstalled_ = true;
}

void TbsSkinFrame::RestoreAppMessageHandler() {
  if (!appHandlerInstalled_) return;
  appHandlerInstalled_ = false;
  if (classlib::Application != nullptr) classlib::Application->OnMessage = state_->SavedAppMessageHandler;
  state_->SavedAppMessageHandler = nullptr;
}

void TbsSkinFrame::AppMessage(user::MSG& msg, bool& handled) {
  if (msg.message == user::WM_KEYDOWN) {
    RouteMenuKey(user::UINT(msg.wParam));
    handled = true;
    msg.message = 0;
  } else if (msg.message == user::WM_MOUSEWHEEL) {
    handled = true;
    msg.message = 0;
  } else if (state_->SavedAppMessageHandler) {
    // The application's own handler still sees everything else.
    const classlib::TMessageEvent saved = state_->SavedAppMessageHandler;
    saved(msg, handled);
  }
}

void TbsSkinFrame::RouteMenuKey(user::UINT key) {
  skinMenu_->HandleMenuKey(key);
  if (key == user::VK_ESCAPE && skinMenu_->MenuWindows.empty()) MenuClosed();
}

void TbsSkinFrame::MenuOpened() {
  // A hint would stand over the menu's first items.
  if (skinHint_ != nullptr) skinHint_->HideHint();
  if (!state_->MainMenuOpen) InstallAppMessageHandler();
  if (state_->MenuOpen) return;
  state_->MenuOpen = true;
  if (OnSkinMenuOpen) OnSkinMenuOpen(this);
}

void TbsSkinFrame::MenuClosed() {
  if (!state_->MenuOpen) return;
  state_->MenuOpen = false;
  // A button that dropped its menu down comes up again.
  for (auto& object : state_->FrameObjects) {
    auto* button = dynamic_cast<TbsSkinButtonObject*>(object.get());
    if (button != nullptr && button->IsDown && button->PopupItems != nullptr) {
      button->SetDown(false);
      break;
    }
  }
  RestoreAppMessageHandler();
  if (OnSkinMenuClose) OnSkinMenuClose(this);
  if (state_->MainMenuOpen) {
    state_->MainMenuOpen = false;
    if (OnMainMenuExit) OnMainMenuExit(this);
  }
}

void TbsSkinFrame::LeaveMainMenu() {
  state_->MainMenuOpen = false;
  if (skinMenu_->Showing()) skinMenu_->CloseMenu();
  RestoreAppMessageHandler();
  if (OnMainMenuExit) OnMainMenuExit(this);
}

void TbsSkinFrame::SysCommandKeyMenu(classlib::TMessage& message) {
  message.Result = 0;
  if (state_->MainMenuOpen) {
    LeaveMainMenu();
    return;
  }
  if (skinMenu_->Showing()) MenuClosed();
  // Alt+Space: the system menu, below the caption at the window's left.
  if (message.LParam == user::LPARAM(' ') && borderIcons_.Contains(biSystemMenu) && ownerForm_->HandleAllocated()) {
    const gdi::Rect window = user::GetWindowRect(ownerForm_->WindowHandle());
    const gdi::Rect client = skinned_ ? geometry_.clientRect : gdi::Rect{3, DefaultCaptionHeight() + 3, 0, 0};
    ShowSystemMenu(window.left + client.left, window.top + client.top);
  }
}

}  // namespace skin
