// Transparency of the skinned window: a constant opacity (AlphaBlend, AlphaBlendValue) through
// the layered-window style, and the fade-in when the window is shown (AlphaBlendAnimation).
// Nothing of it shows where the platform has no layered windows.
#include <algorithm>

#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/user/api.h"
#include "skin/data/platform_helpers.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/skin_frame.h"

namespace skin {

namespace {

void SetLayered(user::HWND h, bool on) {
  const auto style = user::GetWindowLongPtr(h, user::GWL_EXSTYLE);
  const auto layered = std::intptr_t(user::WS_EX_LAYERED);
  const auto wanted = on ? (style | layered) : (style & ~layered);
  if (wanted != style) user::SetWindowLongPtr(h, user::GWL_EXSTYLE, wanted);
}

}  // namespace

void TbsSkinFrame::SetAlphaBlend(bool value) {
  if (alphaBlend_ == value) return;
  alphaBlend_ = value;
  if (IsLoading() || IsDesigning() || !HasLayeredWindows() || !ownerForm_->HandleAllocated()) return;
  const user::HWND h = ownerForm_->WindowHandle();
  SetLayered(h, value);
  if (value) SetWindowAlpha(h, alphaBlendValue_);
}

void TbsSkinFrame::SetAlphaBlendValue(std::uint8_t value) {
  if (alphaBlendValue_ == value) return;
  alphaBlendValue_ = value;
  if (alphaBlend_ && !IsLoading() && !IsDesigning() && HasLayeredWindows() && ownerForm_->HandleAllocated()) {
    SetWindowAlpha(ownerForm_->WindowHandle(), value);
  }
}

void TbsSkinFrame::ShowLayered(bool showing) {
  if (!HasLayeredWindows() || !ownerForm_->HandleAllocated()) return;
  const user::HWND h = ownerForm_->WindowHandle();
  if (!showing) {
    if (alphaBlend_) SetLayered(h, false);
    return;
  }
  if (!alphaBlend_ && !AlphaBlendAnimation) return;
  // Shown fully transparent; the fade-in timer brings the opacity up once the window is shown.
  SetLayered(h, true);
  SetWindowAlpha(h, 0);
  user::SetTimer(h, kFadeInTimer, 1);
}

bool TbsSkinFrame::FadeInStep() {
  const user::HWND h = ownerForm_->WindowHandle();
  user::KillTimer(h, kFadeInTimer);
  const int target = AlphaBlendAnimation && !alphaBlend_ ? 255 : alphaBlendValue_;
  if (AlphaBlendAnimation) {
    // Let the window paint first, so the fade shows its contents.
    if (classlib::Application != nullptr) classlib::Application->ProcessMessages();
    // Anything handled just now may have closed the window (and freed the form with it).
    if (!user::IsWindow(h)) return false;
    for (int alpha = 5;; alpha += 5) {
      const int step = std::min(alpha, target);
      SetWindowAlpha(h, std::uint8_t(step));
      if (step >= target) break;
    }
  } else if (target != 255) {
    SetWindowAlpha(h, alphaBlendValue_);
  }
  if (target == 255) SetLayered(h, false);
  return true;
}

}  // namespace skin
