// `skintool render`: the program's main window in a given skin, drawn on the headless display
// as the program draws it (frame and every control, the album table holding the demo
// account's three albums), written as a 32-bit RGBA PNG of the window's bounds whose pixels
// outside the window's region are fully transparent.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace skintool {

struct RenderRequest {
  std::filesystem::path skin;    // compressed skin file or skin description
  std::filesystem::path output;  // the PNG
  bool inactive = false;         // another window is active, as after a click elsewhere
  std::optional<int> width;      // the window's size at 1x; unset: as the layout makes it
  std::optional<int> height;
  int dpi = 96;                  // the density drawn at: 96 times the scale factor
};

// Renders; a skin that does not load is told on err and gives exit code 1 (0 when written). A
// width or height below the frame's minimum is raised to it, and err says so.
int RenderMainWindow(const RenderRequest& request, std::ostream& err);

}  // namespace skintool
