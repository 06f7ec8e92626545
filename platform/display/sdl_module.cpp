#include "platform/display/sdl_module.h"

#include <mutex>
#include <stdexcept>

#include "platform/user/program_module.h"

#ifndef ALBUMORA_SDL_MODULE_DIR
#define ALBUMORA_SDL_MODULE_DIR nullptr
#endif

namespace display {

const SdlModuleEntry& sdlModule() {
  static std::once_flag once;
  static const SdlModuleEntry* entry = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    try {
      using Entry = const SdlModuleEntry* (*)();
      entry = reinterpret_cast<Entry>(user::loadProgramModule(
          {kSdlModuleFileName, "ALBUMORA_SDL_MODULE", ALBUMORA_SDL_MODULE_DIR, kSdlModuleEntryName}))();
    } catch (const std::runtime_error& error) {
      failure = error.what();
    }
  });
  if (entry == nullptr) throw std::runtime_error("the SDL2 display module could not be loaded: " + failure);
  return *entry;
}

}  // namespace display
