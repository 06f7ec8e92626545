// The SDL2 display lives in a module of its own (libalbumora_sdl.so), loaded the first time the
// desktop display is asked for. A program that never shows a window
// on the desktop (the command-line front ends, tests on the headless display) thus never loads
// SDL2 and the libraries it pulls in.
//
// The module takes the platform layer's classes from the program that loads it, so that there
// is one desktop and one set of window classes: a program that loads it exports the symbols of
// namespaces user, gdi and display (cmake/ExportPlatform.cmake).
#pragma once

#include <memory>
#include <string>

#include "platform/user/desktop.h"
#include "platform/user/display_backend.h"

namespace display {

// What the module offers; its entry point albumora_sdl_module returns it.
struct SdlModuleEntry {
  // Throws std::runtime_error when SDL's video subsystem cannot start (no display).
  std::unique_ptr<user::DisplayBackend> (*createDisplay)();
};

inline constexpr const char* kSdlModuleEntryName = "albumora_sdl_module";
inline constexpr const char* kSdlModuleFileName = "libalbumora_sdl.so";

// Loads the module once (beside the program's executable, else where the build put it; the
// environment variable ALBUMORA_SDL_MODULE names another file) and returns its entry. Throws
// std::runtime_error with the loader's reason when it cannot be loaded.
const SdlModuleEntry& sdlModule();

}  // namespace display
