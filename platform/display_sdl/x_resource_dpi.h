// The density a desktop on X asks for: the Xft.dpi resource that desktop settings write into
// the X server's resource database (what toolkits scale by), read from the database's text.
// Part of the SDL2 display module, which alone asks an X server for it.
#pragma once

#include <optional>
#include <string_view>

namespace display {

// The value of Xft.dpi in a resource database's text ("Xft.dpi:\t144\n..."); nothing when the
// resource is absent or not a positive number.
std::optional<double> XftDpiOf(std::string_view resources);

}  // namespace display
