// The desktop's record of one window. Only the windowing layer touches these; everyone else
// holds an HWND.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/region.h"
#include "platform/user/types.h"
#include "platform/user/window_class.h"

namespace user {

enum class ShowState { Normal, Minimized, Maximized };

struct Window {
  HWND handle;
  std::shared_ptr<const WindowClass> windowClass;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent;                  // set for child windows (WS_CHILD)
  HWND owner;                   // for owned top-level windows
  std::vector<HWND> children;   // z-order, topmost first
  RECT rect;                    // window rectangle: parent client coordinates, screen for top-level
  RECT client;                  // client rectangle in window coordinates
  std::optional<gdi::Region> region;  // window coordinates
  std::shared_ptr<const WindowProc> proc;
  std::intptr_t id = 0;
  std::intptr_t userData = 0;
  bool destroying = false;

  ShowState showState = ShowState::Normal;
  RECT restoreRect;

  int dpi = 96;  // a top-level window's, shared by its children

  std::uint8_t alpha = 255;
  gdi::Color colorKey = 0;
  DWORD layeredFlags = 0;

  // Painting state: the invalid part (window coordinates), whether the next paint erases,
  // and whether the non-client area waits for WM_NCPAINT.
  gdi::Region update;
  bool erasePending = false;
  bool ncPaintPending = false;
  bool redrawOff = false;  // WM_SETREDRAW FALSE: invalidation is ignored until it is back on

  // Top-level windows own the pixels of themselves and their children.
  std::shared_ptr<gdi::Bitmap> surface;

  bool isChild() const { return (style & 0x40000000u) != 0; }
  bool visibleStyle() const { return (style & 0x10000000u) != 0; }
  int width() const { return rect.width(); }
  int height() const { return rect.height(); }
};

}  // namespace user
