// How a control places its text across its width; the values layouts name.
#pragma once

#include "platform/classlib/class_info.h"

namespace classlib {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
const EnumInfo& AlignmentInfo();

}  // namespace classlib
