// The SDL2 display module's side of display::SdlModuleEntry.
#pragma once

#include "platform/display/sdl_module.h"

extern "C" const display::SdlModuleEntry* albumora_sdl_module();
