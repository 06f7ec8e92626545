#include <gtest/gtest.h>

#include "platform/gdi/system_colors.h"
#include "platform/gdi/system_metrics.h"

namespace gdi {
namespace {

TEST(SystemColors, ClassicGreySchemeByIndex) {
  struct Case {
    int index;
    Color color;
  };
  const Case cases[] = {
      {0, 0xC0C0C0},   // scroll bar
      {2, 0x800000},   // active caption: navy
      {3, 0x808080},   // inactive caption
      {4, 0xC0C0C0},   // menu
      {5, 0xFFFFFF},   // window
      {7, 0x000000},   // menu text
      {8, 0x000000},   // window text
      {9, 0xFFFFFF},   // caption text
      {12, 0x808080},  // application work space
      {13, 0x800000},  // highlight
      {14, 0xFFFFFF},  // highlight text
      {15, 0xC0C0C0},  // button face
      {16, 0x808080},  // button shadow
      {17, 0x808080},  // grey text
      {18, 0x000000},  // button text
      {19, 0xC0C0C0},  // inactive caption text
      {20, 0xFFFFFF},  // button highlight
      {21, 0x000000},  // 3D dark shadow
      {22, 0xC0C0C0},  // 3D light
      {23, 0x000000},  // tooltip text
      {24, 0xE1FFFF},  // tooltip background: pale yellow
      {30, 0xC0C0C0},  // menu bar
  };
  for (const Case& c : cases) EXPECT_EQ(sysColor(c.index), c.color) << "index " << c.index;
  EXPECT_EQ(COLOR_BTNFACE, 15);
  EXPECT_EQ(COLOR_3DFACE, COLOR_BTNFACE);
  EXPECT_EQ(sysColor(-1), 0u);
  EXPECT_EQ(sysColor(31), 0u);
}

// The high-contrast scheme answers every index from the system's high-contrast colours, and
// the classic scheme comes back when it is set again.
TEST(SystemColors, TheHighContrastSchemeAnswersTheSystemsColours) {
  ASSERT_EQ(colorScheme(), ColorScheme::Classic);
  setColorScheme(ColorScheme::HighContrast);
  for (int index = 0; index <= COLOR_MENUBAR; ++index) EXPECT_EQ(sysColor(index), highContrastColor(index)) << index;
  EXPECT_EQ(sysColor(31), 0u);
  setColorScheme(ColorScheme::Classic);
  EXPECT_EQ(sysColor(COLOR_BTNFACE), 0xC0C0C0u);
#ifndef _WIN32
  // Elsewhere than on Windows the palette is fixed: light text on a black window, a selection
  // that stands apart from both.
  EXPECT_EQ(highContrastColor(COLOR_WINDOW), 0u);
  EXPECT_EQ(highContrastColor(COLOR_WINDOWTEXT), 0xFFFFFFu);
  EXPECT_EQ(highContrastColor(COLOR_BTNFACE), 0u);
  EXPECT_EQ(highContrastColor(COLOR_BTNTEXT), 0xFFFFFFu);
  EXPECT_NE(highContrastColor(COLOR_HIGHLIGHT), highContrastColor(COLOR_WINDOW));
  EXPECT_NE(highContrastColor(COLOR_HIGHLIGHT), highContrastColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_FALSE(systemHighContrast());
#endif
}

TEST(SystemMetrics, ClassicValuesByIndex) {
  struct Case {
    int index;
    int value;
  };
  const Case cases[] = {
      {2, 16},   // vertical scroll bar width
      {3, 16},   // horizontal scroll bar height
      {4, 19},   // caption height
      {30, 18},  // caption button width
      {31, 18},  // caption button height
      {32, 4},   // sizing frame
      {33, 4},
      {36, 4},   // double-click rectangle
      {37, 4},
      {49, 16},  // small icon
      {50, 16},
      {68, 4},   // drag threshold
      {69, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(systemMetric(c.index), c.value) << "index " << c.index;
  EXPECT_EQ(systemMetric(-1), 0);
  EXPECT_EQ(systemMetric(1000), 0);
}

TEST(SystemMetrics, ScreenSizeIsSettableAndDrivesTheWorkArea) {
  EXPECT_EQ(screenSize(), (Size{1024, 768}));
  EXPECT_EQ(systemMetric(SM_CXSCREEN), 1024);
  EXPECT_EQ(systemMetric(SM_CYSCREEN), 768);
  setScreenSize({1280, 800});
  EXPECT_EQ(systemMetric(SM_CXSCREEN), 1280);
  EXPECT_EQ(systemMetric(SM_CYSCREEN), 800);
  EXPECT_EQ(workArea(), (Rect{0, 0, 1280, 800}));
  setWorkArea({0, 0, 1280, 770});  // a task bar 30 high
  EXPECT_EQ(systemMetric(SM_CYFULLSCREEN), 770 - 19);
  EXPECT_EQ(systemMetric(SM_CYMAXIMIZED), 770 + 8);
  EXPECT_TRUE(dragFullWindows());
  setDragFullWindows(false);
  EXPECT_FALSE(dragFullWindows());
  setDragFullWindows(true);
  setScreenSize({1024, 768});
}

}  // namespace
}  // namespace gdi
