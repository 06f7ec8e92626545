// The SDL2 display module's side of display::SdlModuleEntry.
#pragma once

#include "platform/display/sdl_module.h"

namespace display {

user::MessageBoxAnswerer sdlPersonAnswerer();

}  // namespace display

extern "C" const display::SdlModuleEntry* albumora_sdl_module();
