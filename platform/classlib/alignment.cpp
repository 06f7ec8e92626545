/*
 * Names the TAlignment values 0, 1 and 2 in enum order for layouts.
 */
#include "platform/classlib/alignment.h"

namespace classlib {

const EnumInfo& AlignmentInfo() {
  static const EnumInfo info{"TAlignment", {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}}};
  return info;
}

}  // namespace classlib
