// The person's answer to a message box on the SDL2 display: SDL's own dialog with the buttons
// of the box's type.
#include <SDL.h>

#include <vector>

#include "platform/display_sdl/sdl_module_entry.h"

namespace display {

// Returns a function that shows the request in SDL's modal dialog and gives back the id of the
// chosen button: IDYES, IDNO, IDOK or IDCANCEL.
user::MessageBoxAnswerer sdlPersonAnswerer() {
  return [](const user::MessageBoxRequest& request) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    // The low four bits of the type pick the button set. Any set other than yes-no or OK-cancel
    // gets a single OK that both Return and Escape press.
    const user::UINT kind = request.type & 0x0F;
    if (kind == user::MB_YESNO) {
      buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, user::IDYES, "Yes"});
      buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, user::IDNO, "No"});
    } else if (kind == user::MB_OKCANCEL) {
      buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, user::IDOK, "OK"});
      buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, user::IDCANCEL, "Cancel"});
    } else {
      buttons.push_back(
          {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, user::IDOK, "OK"});
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    // The next four bits pick the icon, and anything other than error or warning shows as
    // information.
    if ((request.type & 0xF0) == user::MB_ICONERROR) flags = SDL_MESSAGEBOX_ERROR;
    else if ((request.type & 0xF0) == user::MB_ICONWARNING) flags = SDL_MESSAGEBOX_WARNING;
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.title = request.caption.c_str();
    data.message = request.text.c_str();
    data.numbuttons = int(buttons.size());
    data.buttons = buttons.data();
    int pressed = buttons.back().buttonid;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return buttons.front().buttonid;
    // Closing the dialog without pressing a button leaves a negative id, which counts as the last
    // button: No, Cancel, or the lone OK.
    return pressed < 0 ? buttons.back().buttonid : pressed;
  };
}

}  // namespace display
