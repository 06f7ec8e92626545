// Who answers what the system asks a window for on behalf of assistive technology (screen
// readers, speech and switch control): the window's accessible objects (WM_GETOBJECT). The
// display knows nothing of what its windows hold; the program registers one of these on the
// Windows display (Win32Display::setObjectRequests) and the window procedure hands it each
// request. Calls come on the user-interface thread.
#pragma once

#include <cstdint>

namespace display {

class ObjectRequests {
 public:
  virtual ~ObjectRequests() = default;
  // The system asks the window (the desktop's top-level window `window`, shown as the system's
  // window `nativeWindow`) for an object: flags and objectId are the request's wParam and
  // lParam. True with the answer in result; false leaves the request to the system.
  virtual bool objectRequested(std::uint32_t window, void* nativeWindow, std::uintptr_t flags, std::intptr_t objectId,
                               std::intptr_t& result) = 0;
  // The system's window is about to be destroyed: whatever was handed out for it lets go.
  virtual void nativeWindowClosing(void* nativeWindow) = 0;
};

}  // namespace display
