// Entry point of the album downloader (the program unit): the desktop program without
// arguments, the command-line front ends with them.
#include <iostream>

#include "app/front_ends.h"
#include "platform/system/program_start.h"

// SDL's session-bus helper keeps a buffer for the life of the process, even when the display
// does not start; it is not ours (read only by a leak-checking build).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
  sys::ProgramStart start = sys::startProgram(argc, argv);
  std::vector<char*> arguments = start.argv();
  return app::RunProgram(static_cast<int>(start.arguments.size()), arguments.data(), std::cout, std::cerr,
                         start.onTerminal);
}
