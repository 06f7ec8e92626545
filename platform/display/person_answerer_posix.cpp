// A person's message box on Linux: the program's own, a window of the desktop, so it shows on
// the desktop display like every other window and draws its text with the program's fonts.
#include "platform/display/message_box_answerers.h"
#include "platform/user/message_box_window.h"

namespace display {

user::MessageBoxAnswerer personAnswerer(std::stop_token closing) { return user::messageBoxWindowAnswerer(closing); }

}  // namespace display
