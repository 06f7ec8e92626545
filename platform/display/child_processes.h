// Ending the processes this program started. The SDL2 display shows its message boxes in a
// process of its own, a child of this one (forked for the X11 dialog, zenity on Wayland), and
// waits for it: ending that process closes the box and lets the wait return.
#pragma once

namespace display {

// Ends every child process at once. The program starts no other child processes. Linux
// alone: on Windows message boxes live in the program's own process.
void EndChildProcesses();

}  // namespace display
