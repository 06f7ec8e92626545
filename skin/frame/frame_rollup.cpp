// Rolling the window up to its caption and down again, and what a double-click on the caption
// does. A rolled-up frame is as high as the skin's frame without a client area (its minimum
// height then ignores MinHeight) and its hit test answers only the caption and the objects.
#include "skin/frame/skin_frame.h"

namespace skin {

void TbsSkinFrame::SetRollUpState(bool rolled) {
  if (!borderIcons_.Contains(biRollUp) || FrameState == TbsFrameState::Minimized) return;
  const bool maximized = FrameState == TbsFrameState::Maximized;
  if (RolledUp && maximized && !RolledUpWhileMaximized) return;
  // Rolling up twice would take the rolled-up height for the height to come back to.
  if (rolled == RolledUp) return;
  if (maximized) RolledUpWhileMaximized = rolled;
  RolledUp = rolled;
  classlib::TCustomForm& form = *ownerForm_;
  if (rolled) {
    HeightBeforeRollUp = form.Height();
    form.SetHeight(MinFrameHeight());
  } else {
    form.SetHeight(HeightBeforeRollUp);
  }
  if (OnChangeRollUpState) OnChangeRollUpState(this);
}

void TbsSkinFrame::CaptionDblClick() {
  if (Sizeable()) {
    if (FrameState == TbsFrameState::Minimized) {
      SetFrameState(TbsFrameState::Normal);
      return;
    }
    if (FrameState != TbsFrameState::Maximized && !RolledUp && borderIcons_.Contains(biMaximize)) {
      SetFrameState(TbsFrameState::Maximized);
      return;
    }
    if (FrameState == TbsFrameState::Maximized && !RolledUpWhileMaximized) {
      SetFrameState(TbsFrameState::Normal);
      return;
    }
  }
  SetRollUpState(!RolledUp);
}

}  // namespace skin
