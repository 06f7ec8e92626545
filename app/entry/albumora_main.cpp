// Entry point of the album downloader (the program unit): the desktop program without
// arguments, the command-line front ends with them.
#include <unistd.h>

#include <iostream>

#include "app/front_ends.h"

int main(int argc, char** argv) {
  const bool onTerminal = ::isatty(STDOUT_FILENO) != 0 && ::isatty(STDERR_FILENO) != 0;
  return app::RunProgram(argc, argv, std::cout, std::cerr, onTerminal);
}
