/*
 * Adds, updates and removes notification-area icons that belong to one window and are keyed by the
 * caller's id. show builds an icon from the caller's pixels when their count equals width times
 * height, and otherwise uses the program's icon. It asks the shell to add or to modify depending
 * on whether the id is already shown. Icons built here are kept in icons_ and destroyed once the
 * shell stops showing them; shared fallback icons are stored as null and never destroyed.
 */
#include "platform/display_win32/native_tray.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "platform/display_win32/native_window_host_impl.h"
#include "platform/system/wide_text.h"

namespace display::win32 {

namespace {

// An icon of the picture, opaque all over; null when the system cannot make one.
HICON iconFromPixels(const TrayPicture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  // A negative height makes the rows top down, as TrayPicture stores them.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (colour == nullptr) return nullptr;
  std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof(std::uint32_t));
  // An all-clear mask: every pixel shows its colour.
  const std::vector<std::uint8_t> maskBits(std::size_t((picture.width + 15) / 16 * 2) * std::size_t(picture.height), 0);
  HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, maskBits.data());
  ICONINFO icon{TRUE, 0, 0, mask, colour};
  HICON made = mask != nullptr ? CreateIconIndirect(&icon) : nullptr;
  // Both bitmaps are deleted on every path once the icon has been made from them.
  if (mask != nullptr) DeleteObject(mask);
  DeleteObject(colour);
  return made;
}

HICON programIcon() {
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  // Falls back to the system's own icon; show records null for either one, so neither is ever
  // destroyed.
  return icon != nullptr ? icon : LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
}

NOTIFYICONDATAW iconData(void* window, unsigned id) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = static_cast<HWND>(window);
  data.uID = id;
  return data;
}

}  // namespace

bool notificationAreaRuns() { return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr; }

unsigned trayCallbackMessage() { return kTrayCallbackMessage; }

NativeTray::NativeTray(void* window) : window_(window) {}

NativeTray::~NativeTray() {
  while (!icons_.empty()) remove(icons_.begin()->first);
}

bool NativeTray::show(unsigned id, const TrayPicture& picture, const std::string& tip) {
  const bool own = picture.width > 0 && picture.height > 0 &&
                   picture.pixels.size() == std::size_t(picture.width) * std::size_t(picture.height);
  HICON icon = own ? iconFromPixels(picture) : nullptr;
  NOTIFYICONDATAW data = iconData(window_, id);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayCallbackMessage;
  data.hIcon = icon != nullptr ? icon : programIcon();
  const std::wstring wideTip = sys::wideFromUtf8(tip);
  // At most the tip field's capacity minus one characters are copied, and the zero-filled field
  // keeps the end marker after them.
  const std::size_t tipLength = std::min(wideTip.size(), std::size(data.szTip) - 1);
  std::memcpy(data.szTip, wideTip.data(), tipLength * sizeof(wchar_t));
  const bool shown = icons_.count(id) != 0;
  if (!Shell_NotifyIconW(shown ? NIM_MODIFY : NIM_ADD, &data)) {
    if (icon != nullptr) DestroyIcon(icon);
    return false;
  }
  // The old picture is destroyed only after the shell has taken the new one. On failure the
  // previous entry stays as it was.
  if (shown && icons_[id] != nullptr) DestroyIcon(static_cast<HICON>(icons_[id]));
  icons_[id] = icon;
  return true;
}

void NativeTray::remove(unsigned id) {
  auto it = icons_.find(id);
  if (it == icons_.end()) return;
  NOTIFYICONDATAW data = iconData(window_, id);
  Shell_NotifyIconW(NIM_DELETE, &data);
  if (it->second != nullptr) DestroyIcon(static_cast<HICON>(it->second));
  icons_.erase(it);
}

}  // namespace display::win32
