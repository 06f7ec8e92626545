// The density an X desktop asks for, read from the server's resource text.
#include <gtest/gtest.h>

#include "platform/display_sdl/x_resource_dpi.h"

namespace {

TEST(XResourceDpi, XftDpiIsReadFromTheResourceText) {
  struct Case {
    const char* resources;
    std::optional<double> dpi;
  } cases[] = {
      {"Xft.dpi:\t144\n", 144},
      {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n", 120},
      {"Xft.dpi: 96.5", 96.5},
      {"  Xft.dpi  :  192  \r\n", 192},
      {"Xft.dpi:\t144\nXft.dpi:\t192\n", 192},  // the last value given counts
      {"", std::nullopt},
      {"Xft.antialias:\t1\n", std::nullopt},
      {"Xft.dpix:\t144\n", std::nullopt},
      {"Xft.dpi:\t\n", std::nullopt},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi:\t-96\n", std::nullopt},
      {"Xft.dpi:\t0\n", std::nullopt},
      {"Xft.dpi\t144\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(display::XftDpiOf(c.resources), c.dpi) << '"' << c.resources << '"';
}

}  // namespace
