// Modules of the program: shared objects the build puts beside the executable, loaded the first
// time a program needs what they hold, so that a run that never needs them never maps them nor
// the libraries they pull in (the SDL2 display, the demo photo service's HTTP server).
#pragma once

#include <string>

namespace user {

struct ProgramModule {
  const char* fileName;     // e.g. "libalbumora_sdl.so"
  const char* environment;  // a variable that names another file to load instead
  const char* buildFolder;  // where the build puts it, for programs not beside it (tests); may be null
  const char* entryName;    // the entry point's symbol
};

// Loads the module (the file the environment variable names, else beside the executable, else
// in the build folder) and returns its entry point. The module stays loaded for the process;
// the caller keeps the result (once per process). Throws std::runtime_error with every place
// tried and the loader's reasons when it cannot be loaded.
void* loadProgramModule(const ProgramModule& module);

}  // namespace user
