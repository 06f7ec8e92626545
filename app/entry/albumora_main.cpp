// Entry point of the album downloader (the program unit): the desktop program without
// arguments, the command-line front ends with them.
#include <iostream>
#include <optional>

#include "app/front_ends.h"
#include "platform/display/message_box_answerers.h"
#include "platform/display/message_box_stream.h"
#include "platform/system/program_start.h"

// SDL's session-bus helper keeps a buffer for the life of the process, even when the display
// does not start; it is not ours (read only by a leak-checking build).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
  sys::ProgramStart start = sys::startProgram(argc, argv);
  std::vector<char*> arguments = start.argv();
  // A windowed program started without a console (from Explorer, a shortcut, a file's "Open")
  // shows in message boxes what it would write for a terminal: an error as it happens, other
  // output (the usage, the version) once at the end.
  using display::MessageBoxStream;
  std::optional<MessageBoxStream> boxedOut;
  std::optional<MessageBoxStream> boxedErr;
  if (start.outputUnseen) {
    boxedOut.emplace(display::personAnswerer(), user::MB_OK | user::MB_ICONINFORMATION, MessageBoxStream::When::AtTheEnd);
  }
  if (start.errorsUnseen) {
    boxedErr.emplace(display::personAnswerer(), user::MB_OK | user::MB_ICONERROR, MessageBoxStream::When::AtEachFlush);
  }
  return app::RunProgram(static_cast<int>(start.arguments.size()), arguments.data(),
                         boxedOut ? *boxedOut : std::cout, boxedErr ? *boxedErr : std::cerr, start.onTerminal);
}
