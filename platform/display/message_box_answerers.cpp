#include "platform/display/message_box_answerers.h"

#include "platform/display/sdl_module.h"

namespace display {

user::MessageBoxAnswerer personAnswerer() { return sdlModule().personAnswerer(); }

user::MessageBoxAnswerer terminalAnswerer(std::ostream& out, int answer) {
  return [&out, answer](const user::MessageBoxRequest& request) {
    if (!request.caption.empty()) out << request.caption << ": ";
    out << request.text << '\n';
    out.flush();
    return answer;
  };
}

}  // namespace display
