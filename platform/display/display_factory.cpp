/*
 * Turns the environment and the kind of program into a display, and builds it. forcedDisplayKind
 * reads the override, and chooseDisplayKind and missingDesktopDisplay consult it before asking the
 * system; createDisplay turns an SDL2 or Win32 start-up that throws std::runtime_error into a
 * headless display.
 */
#include "platform/display/display_factory.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/display/desktop_display.h"
#include "platform/display/sdl_module.h"

namespace display {

namespace {

// The display ALBUMORA_DISPLAY names, if it names one.
std::optional<DisplayKind> forcedDisplayKind() {
  const char* forced = std::getenv("ALBUMORA_DISPLAY");
  if (forced == nullptr) return std::nullopt;
  const std::string_view value(forced);
  if (value == "headless") return DisplayKind::Headless;
  if (value == "sdl") return DisplayKind::Sdl;
  if (value == "win32") return DisplayKind::Win32;
  // An unknown value counts as unset, so the system decides as if the variable were absent.
  return std::nullopt;
}

}  // namespace

DisplayKind chooseDisplayKind(bool desktopProgram) {
  if (const std::optional<DisplayKind> forced = forcedDisplayKind()) return *forced;
  // A program that is not a desktop program runs headless unless forced, even with a display
  // server present.
  if (!desktopProgram) return DisplayKind::Headless;
  std::string reason;
  return systemDesktopDisplay(reason).value_or(DisplayKind::Headless);
}

std::optional<std::string> missingDesktopDisplay() {
  // Any forced kind, headless included, means nothing is reported missing.
  if (forcedDisplayKind()) return std::nullopt;
  std::string reason;
  if (systemDesktopDisplay(reason)) return std::nullopt;
  return reason;
}

std::unique_ptr<user::DisplayBackend> createDisplay(DisplayKind kind, HeadlessOptions headless, std::string* failure) {
  // Only std::runtime_error is caught here.
  try {
    if (kind == DisplayKind::Sdl) return sdlModule().createDisplay();
    if (kind == DisplayKind::Win32) return createWin32Display();
  } catch (const std::runtime_error& error) {
    // No usable display after all (no display server, no SDL2 module, not Windows): run
    // headless.
    if (failure != nullptr) *failure = error.what();
  }
  // Reached by Headless, or after a caught failure.
  return std::make_unique<HeadlessDisplay>(headless);
}

}  // namespace display
