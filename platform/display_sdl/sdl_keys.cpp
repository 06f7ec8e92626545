/*
 * Turns an SDL key code into the platform's virtual key: letters, digits and F1 to F12 by their
 * offset within each run, other named keys one by one, and anything else to 0. Left and right
 * modifier keys, and both Enter keys, each share one code.
 */
#include "platform/display_sdl/sdl_keys.h"

#include <SDL.h>

#include "platform/user/system_values.h"

namespace display {

std::uint32_t virtualKeyFromSdl(std::int32_t key) {
  // Letters come out upper-case whatever the shift state: SDLK_c is 2 past SDLK_a, so it yields
  // 'A' + 2, which is 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return std::uint32_t('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return std::uint32_t('0' + (key - SDLK_0));
  // F1 to F12 form one unbroken run on both sides, so F5 gives VK_F1 + 4.
  if (key >= SDLK_F1 && key <= SDLK_F12) return user::VK_F1 + std::uint32_t(key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return user::VK_BACK;
    case SDLK_TAB: return user::VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return user::VK_RETURN;
    case SDLK_ESCAPE: return user::VK_ESCAPE;
    case SDLK_SPACE: return user::VK_SPACE;
    case SDLK_PAGEUP: return user::VK_PRIOR;
    case SDLK_PAGEDOWN: return user::VK_NEXT;
    case SDLK_END: return user::VK_END;
    case SDLK_HOME: return user::VK_HOME;
    case SDLK_LEFT: return user::VK_LEFT;
    case SDLK_UP: return user::VK_UP;
    case SDLK_RIGHT: return user::VK_RIGHT;
    case SDLK_DOWN: return user::VK_DOWN;
    case SDLK_INSERT: return user::VK_INSERT;
    case SDLK_DELETE: return user::VK_DELETE;
    case SDLK_APPLICATION:
    case SDLK_MENU: return user::VK_APPS;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return user::VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return user::VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return user::VK_MENU;
    default: return 0;
  }
}

}  // namespace display
