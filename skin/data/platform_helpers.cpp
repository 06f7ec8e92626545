/*
 * Answers the skins' questions about the windowing system through the process's current desktop,
 * looked up again on every call. Without a desktop, the version checks see a default-constructed
 * version, SetWindowAlpha does nothing and GetMonitorArea returns an empty rectangle.
 */
#include "skin/data/platform_helpers.h"

#include "platform/user/desktop.h"
#include "platform/user/styles.h"
#include "platform/user/system_values.h"

namespace skin {

namespace {

// Asks the current desktop each time and caches nothing, so a desktop that appears later changes
// the answers of both version checks.
user::OsVersion ReportedVersion() {
  const user::Desktop* desktop = user::Desktop::currentOrNull();
  return desktop ? desktop->osVersion() : user::OsVersion{};
}

}  // namespace

bool IsWindowsXP() {
  const user::OsVersion v = ReportedVersion();
  return v.major == 5 && v.minor == 1;
}

bool HasLayeredWindows() {
  const user::OsVersion v = ReportedVersion();
  return v.major == 5 && v.minor >= 0 && v.minor <= 2;
}

void SetWindowAlpha(user::HWND window, std::uint8_t alpha) {
  user::Desktop* desktop = user::Desktop::currentOrNull();
  if (!desktop) return;
  desktop->setLayeredWindowAttributes(window, 0, alpha, user::LWA_ALPHA);
}

gdi::Rect GetMonitorArea(user::HWND window, bool workArea) {
  const user::Desktop* desktop = user::Desktop::currentOrNull();
  if (!desktop) return {};
  // With more than one monitor, the platform picks the window's monitor; otherwise the
  // desktop-wide work area or screen size stands for it.
  if (desktop->systemMetric(gdi::SM_CMONITORS) > 1) return desktop->monitorArea(window, workArea);
  if (workArea) return desktop->workArea();
  const gdi::Size screen = desktop->screenSize();
  return {0, 0, screen.cx, screen.cy};
}

}  // namespace skin
