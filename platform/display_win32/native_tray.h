// Icons in the shell's notification area (Shell_NotifyIconW), owned by the host's hidden
// window, which hears what the mouse does on them (NativeEvents::trayIconUsed).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace display::win32 {

struct TrayPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top down; empty: the program's icon
};

// Whether the shell's notification area is there to show icons.
bool notificationAreaRuns();
// The message an icon's clicks reach the icons' window with (wParam: the icon's id, lParam:
// the mouse message).
unsigned trayCallbackMessage();

class NativeTray {
 public:
  // window: the HWND the icons belong to.
  explicit NativeTray(void* window);
  ~NativeTray();  // removes every icon it shows
  NativeTray(const NativeTray&) = delete;
  NativeTray& operator=(const NativeTray&) = delete;

  // Adds the icon, or changes its picture and tip. False when the shell refuses (no
  // notification area runs).
  bool show(unsigned id, const TrayPicture& picture, const std::string& tip);
  void remove(unsigned id);
  bool shows(unsigned id) const { return icons_.count(id) != 0; }

 private:
  void* window_;
  std::map<unsigned, void*> icons_;  // id -> the HICON the shell shows (null: a shared one)
};

}  // namespace display::win32
