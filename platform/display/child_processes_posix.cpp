#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>

#include "platform/display/child_processes.h"

namespace display {

void EndChildProcesses() {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream children(task.path() / "children");
    // SIGKILL: the child inherited the user-interface thread's signal mask, in which SIGTERM
    // and SIGINT may be held for the program's own handling.
    for (pid_t child = 0; children >> child;) ::kill(child, SIGKILL);
  }
}

}  // namespace display
