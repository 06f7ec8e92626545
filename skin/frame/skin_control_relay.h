// How a form's frame hands the skin data's change messages on to the form's skinned controls:
// the form's control tree is walked depth-first (the form, then each child in control order,
// descending into windowed children), and every control implementing SkinChangeReceiver whose
// skin data is the announcing one (every one when none is named) is called.
#pragma once

#include <cstdint>

#include "platform/classlib/win_control.h"

namespace skin {

class TbsSkinData;

// WM_SKINDATA_BEFORE_CHANGE: ReleaseSkin on the matching controls that release before a
// change. WM_SKINDATA_CHANGED: ApplySkin on every matching control. Other messages: nothing.
// announcing is the message's wParam (null: every control matches).
void RelaySkinChange(classlib::TWinControl& form, std::uint32_t msg, const TbsSkinData* announcing);

}  // namespace skin
