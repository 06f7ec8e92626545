// Notification-area ("tray") icons. A window shows an icon there under an id of its own, with
// a picture and a tip; what the user does on the icon comes back to that window as the icon's
// callback message, posted with wParam = the icon's id and lParam = the mouse message
// (WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, ...), the
// cursor standing on the icon. Not every display has a tray (DisplayBackend::hasTray).
#pragma once

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/user/types.h"

namespace user {

inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;

struct NOTIFYICONDATA {
  HWND hWnd;
  UINT uID = 0;
  UINT uCallbackMessage = 0;  // 0: the window hears nothing of the icon
  gdi::Bitmap icon;           // empty: the display's own default picture
  std::string tip;
};

}  // namespace user
