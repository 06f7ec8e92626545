// The system's message box (MessageBoxW), and closing one from another thread.
#pragma once

#include <string_view>

namespace display::win32 {

// Shows a modal message box owned by owner (an HWND, or null) with the buttons and icon of
// type (MB_ flags) and returns the button pressed (IDOK, IDCANCEL, ...); 0 when the system
// cannot show it.
int showMessageBox(void* owner, std::string_view text, std::string_view caption, unsigned type);

// The calling thread's id, for closeMessageBoxes.
unsigned long currentThreadId();

// Any thread: presses the button `answer` (IDCANCEL, IDNO, IDOK, ...) of every message box
// the thread shows. False when it shows none.
bool closeMessageBoxes(unsigned long threadId, int answer);

}  // namespace display::win32
