/*
 * Case folding by ICU's default simple folding of one code point.
 */
#include <unicode/uchar.h>

#include "platform/system/text_case.h"

namespace sys {

char32_t foldCase(char32_t c) { return char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT)); }

}  // namespace sys
