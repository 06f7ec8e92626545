/*
 * Loads the SDL module once, on the first call, through a function-local static that every later
 * call reuses.
 */
#include "platform/display/sdl_module.h"

#include "platform/user/program_module.h"

#ifndef ALBUMORA_SDL_MODULE_DIR
// Null when the build names no directory.
#define ALBUMORA_SDL_MODULE_DIR nullptr
#endif

namespace display {

const SdlModuleEntry& sdlModule() {
  static user::LazyProgramModule<SdlModuleEntry> module(
      {kSdlModuleFileName, "ALBUMORA_SDL_MODULE", ALBUMORA_SDL_MODULE_DIR, kSdlModuleEntryName});
  return module.get();
}

}  // namespace display
