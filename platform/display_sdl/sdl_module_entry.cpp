/*
 * Exports, with C linkage, one static entry whose factory makes a new SdlDisplay on each call.
 */
#include "platform/display_sdl/sdl_module_entry.h"

#include "platform/display_sdl/sdl_display.h"

extern "C" const display::SdlModuleEntry* albumora_sdl_module() {
  static const display::SdlModuleEntry entry{
      []() -> std::unique_ptr<user::DisplayBackend> { return std::make_unique<display::SdlDisplay>(); }};
  return &entry;
}
