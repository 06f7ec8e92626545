// Before the system's headers: they name the colour indices as macros.
#include "platform/gdi/system_colors.h"

#include <windows.h>

namespace gdi {

namespace {
// The indices as numbers: from here on the system's macros stand for the names.
constexpr int kFirstIndex = 0;   // scroll bar
constexpr int kLastIndex = 30;   // menu bar
}  // namespace

Color highContrastColor(int index) {
  if (index < kFirstIndex || index > kLastIndex) return 0;
  // A COLORREF is 0x00BBGGRR, as a Color is.
  return Color(GetSysColor(index));
}

bool systemHighContrast() {
  HIGHCONTRASTW setting{};
  setting.cbSize = sizeof(setting);
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0)) return false;
  return (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace gdi
