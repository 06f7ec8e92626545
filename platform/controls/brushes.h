// Brushes that controls and their parents hand each other in colour requests
// (WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC): the system-colour brushes, the null brush, and solid
// brushes a parent keeps for as long as it answers with them.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/gdi/color.h"

namespace controls {

// A brush of a system colour (COLOR_WINDOW, ...); valid for the life of the program. The
// colour is read when the brush is handed out, so it follows the system colour table.
HBRUSH sysColorBrush(int colorIndex);
// A brush that paints nothing: a control answered with it leaves its background alone.
HBRUSH nullBrush();

// A solid brush owned by whoever answers colour requests with it.
class SolidBrush {
 public:
  explicit SolidBrush(gdi::Color color) : brush_{color, gdi::BrushStyle::Solid} {}
  HBRUSH handle() const { return &brush_; }
  LRESULT answer() const { return reinterpret_cast<LRESULT>(&brush_); }
  void setColor(gdi::Color color) { brush_.color = color; }

 private:
  gdi::Brush brush_;
};

inline LRESULT brushAnswer(HBRUSH brush) { return reinterpret_cast<LRESULT>(brush); }
inline HBRUSH brushFromAnswer(LRESULT answer) { return reinterpret_cast<HBRUSH>(answer); }

}  // namespace controls
