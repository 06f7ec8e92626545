// What a program's entry point does before anything else, the same on every system: the
// command line as UTF-8 text, the console set to show UTF-8, the allocator tuned for the
// program's large pictures and tables, and whether both output streams are a terminal.
#pragma once

#include <string>
#include <vector>

namespace sys {

struct ProgramStart {
  std::vector<std::string> arguments;  // the program's name first, as argv has it, in UTF-8
  bool onTerminal = false;             // standard output and standard error both a terminal
  // The standard stream reaches no one: a windowed program (Windows' GUI subsystem) started
  // without a console to write to and without its output sent elsewhere (a file, a pipe).
  bool outputUnseen = false;
  bool errorsUnseen = false;
  // argv-style pointers into arguments, ending with nullptr.
  std::vector<char*> argv();
};

ProgramStart startProgram(int argc, char** argv);

}  // namespace sys
