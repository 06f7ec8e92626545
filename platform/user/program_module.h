// Modules of the program: shared objects the build puts beside the executable, loaded the first
// time a program needs what they hold, so that a run that never needs them never maps them nor
// the libraries they pull in (the SDL2 display, the demo photo service's HTTP server).
#pragma once

#include <mutex>
#include <stdexcept>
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

// A module's entry, loaded on the first get(): the module's entry point is a function without
// arguments that returns a pointer to Entry. Kept in a static object by its one user.
template <typename Entry>
class LazyProgramModule {
 public:
  explicit LazyProgramModule(ProgramModule module) : module_(module) {}

  // The entry; throws std::runtime_error with the reason, again on every call, when the module
  // could not be loaded.
  const Entry& get() {
    std::call_once(once_, [this] {
      try {
        using EntryPoint = const Entry* (*)();
        entry_ = reinterpret_cast<EntryPoint>(loadProgramModule(module_))();
      } catch (const std::runtime_error& error) {
        failure_ = error.what();
      }
    });
    if (entry_ == nullptr) throw std::runtime_error(failure_);
    return *entry_;
  }

 private:
  const ProgramModule module_;
  std::once_flag once_;
  const Entry* entry_ = nullptr;
  std::string failure_;
};

}  // namespace user
