// Entry point of the album downloader (the program unit): the desktop program without
// arguments, the command-line front ends with them.
#include <iostream>

#include "app/front_ends.h"

int main(int argc, char** argv) { return app::RunProgram(argc, argv, std::cout, std::cerr); }
