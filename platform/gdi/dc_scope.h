// Guards that give a device context back its drawing state when they go out of scope, so a
// painter can narrow the clip or change the origin without copying the state by hand.
#pragma once

#include "platform/gdi/dc.h"

namespace gdi {

// Restores the clip region the context had when the guard was made.
class ClipScope {
 public:
  explicit ClipScope(DeviceContext& dc) : dc_(dc), saved_(dc.clipRegion()) {}
  ~ClipScope() { dc_.selectClipRegion(saved_); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  DeviceContext& dc_;
  Region saved_;
};

}  // namespace gdi
