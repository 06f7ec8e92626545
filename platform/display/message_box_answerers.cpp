/*
 * Builds the terminal answerer, which prints each box and returns a fixed answer; it holds the
 * stream by reference, so the stream must outlive it.
 */
#include "platform/display/message_box_answerers.h"

namespace display {

user::MessageBoxAnswerer terminalAnswerer(std::ostream& out, int answer) {
  return [&out, answer](const user::MessageBoxRequest& request) {
    if (!request.caption.empty()) out << request.caption << ": ";
    out << request.text << '\n';
    out.flush();
    return answer;
  };
}

}  // namespace display
