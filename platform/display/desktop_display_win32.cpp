#include "platform/display/desktop_display.h"
#include "platform/display_win32/win32_display.h"

namespace display {

// Windows always has a desktop to show windows on.
std::optional<DisplayKind> systemDesktopDisplay(std::string&) { return DisplayKind::Win32; }

std::unique_ptr<user::DisplayBackend> createWin32Display() { return std::make_unique<Win32Display>(); }

}  // namespace display
