// The frame's window states. The frame keeps its own state and carries every state out by the
// form's bounds: a maximized form covers its monitor's work area (or the whole monitor), a
// minimized form other than the main one becomes a bare caption bar in the row of bars at the
// work area's bottom-left, and a restore gives the form back the bounds it had. Minimizing the
// main form minimizes the whole application instead; the frame's state stays normal then.
#include <algorithm>

#include "platform/classlib/application.h"
#include "platform/user/api.h"
#include "platform/user/system_values.h"
#include "skin/data/platform_helpers.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_placement.h"
#include "skin/frame/skin_frame.h"

namespace skin {

namespace {

gdi::Rect BoundsOf(const classlib::TCustomForm& form) {
  return {form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()};
}

// The frame component of a form, or none.
const TbsSkinFrame* FrameOf(const classlib::TCustomForm& form) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    if (const auto* frame = dynamic_cast<const TbsSkinFrame*>(form.Components(i))) return frame;
  }
  return nullptr;
}

bool IsMainForm(const classlib::TCustomForm& form) {
  return classlib::Application != nullptr && classlib::Application->MainForm() == &form;
}

}  // namespace

TbsFrameState TbsSkinFrame::FrameState() const { return state_->FrameState; }

void TbsSkinFrame::SetFrameState(TbsFrameState state) {
  if (state == FrameState()) return;
  classlib::TCustomForm& form = *ownerForm_;
  if (state == TbsFrameState::Minimized && IsMainForm(form)) {
    classlib::Application->Minimize();
    return;
  }
  state_->FrameState = state;
  switch (state) {
    case TbsFrameState::Minimized: {
      if (!state_->RestoreBounds) state_->RestoreBounds = BoundsOf(form);
      const gdi::Point at = MinimizedPosition();
      form.SetBounds(at.x, at.y, MinFrameWidth(), MinFrameHeight());
      break;
    }
    case TbsFrameState::Maximized: {
      if (!state_->RestoreBounds) state_->RestoreBounds = BoundsOf(form);
      const user::HWND h = form.HandleAllocated() ? form.WindowHandle() : user::HWND{};
      const gdi::Size screen{user::GetSystemMetrics(user::SM_CXSCREEN), user::GetSystemMetrics(user::SM_CYSCREEN)};
      const gdi::Rect target =
          MaximizedBounds(skin::GetMonitorArea(h, false), skin::GetMonitorArea(h, true), screen, MaximizeOnFullScreen, MaxWidth, MaxHeight);
      form.SetBounds(target.left, target.top, target.width(), target.height());
      break;
    }
    case TbsFrameState::Normal: {
      state_->RolledUpWhileMaximized = false;
      const gdi::Rect before = BoundsOf(form);
      if (state_->RestoreBounds) {
        const gdi::Rect& r = *state_->RestoreBounds;
        form.SetBounds(r.left, r.top, r.width(), r.height());
      }
      if (form.HandleAllocated()) state_->PollTimer->SetEnabled(true);
      if (form.Width() == before.width() && form.Height() == before.height()) NudgeWidth();
      form.Invalidate();
      SendNcPaint();
      state_->RestoreBounds.reset();
      break;
    }
  }
}

gdi::Point TbsSkinFrame::MinimizedPosition() const {
  const classlib::TCustomForm& self = *ownerForm_;
  const gdi::Rect area = skin::GetMonitorArea(self.HandleAllocated() ? self.WindowHandle() : user::HWND{}, true);
  const auto taken = [&self](gdi::Point p) {
    for (classlib::TCustomForm* other : classlib::TCustomForm::AllForms()) {
      if (other == &self || IsMainForm(*other) || !other->Visible()) continue;
      const TbsSkinFrame* frame = FrameOf(*other);
      if (frame != nullptr && frame->FrameState() == TbsFrameState::Minimized && other->Left() == p.x &&
          other->Top() == p.y) {
        return true;
      }
    }
    return false;
  };
  return MinimizedBarPosition(area, MinFrameWidth(), MinFrameHeight(), taken);
}

}  // namespace skin
