/*
 * The Windows build of EndChildProcesses, which returns without ending anything.
 */
#include "platform/display/child_processes.h"

namespace display {

void EndChildProcesses() {}

}  // namespace display
