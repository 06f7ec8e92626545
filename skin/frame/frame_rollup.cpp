// Rolling the window up to its caption and down again, and what a double-click on the caption
// does. A rolled-up frame is as high as the skin's frame without a client area (its minimum
// height then ignores MinHeight) and its hit test answers only the caption and the objects.
#include "skin/frame/frame_internals.h"
#include "skin/frame/skin_frame.h"

namespace skin {

bool TbsSkinFrame::RolledUp() const { return state_->RolledUp; }

void TbsSkinFrame::SetRollUpState(bool rolled) {
  if (!borderIcons_.Contains(biRollUp) || FrameState() == TbsFrameState::Minimized) return;
  const bool maximized = FrameState() == TbsFrameState::Maximized;
  if (RolledUp() && maximized && !state_->RolledUpWhileMaximized) return;
  // Rolling up twice would take the rolled-up height for the height to come back to.
  if (rolled == RolledUp()) return;
  if (maximized) state_->RolledUpWhileMaximized = rolled;
  state_->RolledUp = rolled;
  classlib::TCustomForm& form = *ownerForm_;
  if (rolled) {
    state_->HeightBeforeRollUp = form.Height();
    form.SetHeight(MinFrameHeight());
  } else {
    form.SetHeight(state_->HeightBeforeRollUp);
  }
  if (OnChangeRollUpState) OnChangeRollUpState(this);
}

void TbsSkinFrame::CaptionDblClick() {
  if (Sizeable()) {
    if (FrameState() == TbsFrameState::Minimized) {
      SetFrameState(TbsFrameState::Normal);
      return;
    }
    if (FrameState() != TbsFrameState::Maximized && !RolledUp() && borderIcons_.Contains(biMaximize)) {
      SetFrameState(TbsFrameState::Maximized);
      return;
    }
    if (FrameState() == TbsFrameState::Maximized && !state_->RolledUpWhileMaximized) {
      SetFrameState(TbsFrameState::Normal);
      return;
    }
  }
  SetRollUpState(!RolledUp());
}

}  // namespace skin
