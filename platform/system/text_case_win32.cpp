#include <windows.h>

#include "platform/system/text_case.h"

namespace sys {

char32_t foldCase(char32_t c) {
  // Upper case, as NTFS keeps its table of names; characters beyond the basic plane have no
  // case there.
  if (c > 0xFFFF || (c >= 0xD800 && c < 0xE000)) return c;
  wchar_t unit = static_cast<wchar_t>(c);
  wchar_t mapped = unit;
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, &unit, 1, &mapped, 1, nullptr, nullptr, 0) != 1) return c;
  return mapped;
}

}  // namespace sys
