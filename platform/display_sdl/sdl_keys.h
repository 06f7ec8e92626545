// SDL key codes to the platform's virtual keys.
#pragma once

#include <cstdint>

namespace display {

// 0 for keys the windowing layer has no virtual key for.
std::uint32_t virtualKeyFromSdl(std::int32_t sdlKeycode);

}  // namespace display
