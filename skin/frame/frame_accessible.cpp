// The frame and its hint as assistive technology sees them: each caption button a push button
// named by its hint, pressed as a click presses it; the menus the frame opens; a shown hint.
#include "platform/classlib/accessibility.h"
#include "platform/classlib/form.h"
#include "platform/user/desktop.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/skin_hint.h"
#include "skin/menus/skin_menu.h"

namespace skin {

void TbsSkinFrame::FillAccessible(classlib::AccessibleBuilder& builder, int parent) {
  const FrameInternalState& state = FrameInternals(*this).State();
  const classlib::AccessibleElement& form = builder.At(parent);
  gdi::Point origin = form.bounds.topLeft();
  // Only the form's invisible and disabled states pass down to the buttons, and each button then
  // adds its own.
  const classlib::AccStates inherited = form.states & (classlib::asInvisible | classlib::asDisabled);
  for (std::size_t i = 0; i < state.FrameObjects.size(); ++i) {
    const auto* button = dynamic_cast<const TbsSkinButtonObject*>(state.FrameObjects[i].get());
    if (button == nullptr) continue;
    classlib::AccessibleElement element;
    // DoAccessibleAction subtracts one from the part it receives before calling ObjectAt, so this
    // numbering and that lookup must stay in step.
    element.id = AccessibleIdOf(classlib::AccPart::Item(int(i)));
    element.role = classlib::AccRole::PushButton;
    // A button without hint text is named by its IDName.
    element.name = button->HintText.empty() ? button->IDName : button->HintText;
    element.action = "press";
    element.states = inherited;
    if (!button->IsEnabled) element.states |= classlib::asDisabled;
    if (!button->IsVisible) element.states |= classlib::asInvisible;
    if (button->IsDown) element.states |= classlib::asPressed;
    // The button's ObjectRect is moved by the form's top-left corner so it lines up with the form
    // element's bounds.
    element.bounds = button->ObjectRect.offsetBy(origin.x, origin.y);
    builder.Add(parent, std::move(element));
  }
  // The frame's menu adds its elements under the root, not under the form.
  if (skinMenu_ != nullptr) skinMenu_->FillAccessible(builder, classlib::AccessibleBuilder::kRoot);
}

bool TbsSkinFrame::DoAccessibleAction(std::uint32_t part) {
  const FrameInternalState& state = FrameInternals(*this).State();
  // A part that names no object, or an object that is not a button, gives null here and reports no
  // action.
  auto* button = dynamic_cast<TbsSkinButtonObject*>(state.ObjectAt(int(part) - 1));
  if (button == nullptr || !button->IsEnabled || !button->IsVisible) return false;
  // Standard caption buttons run their command and other buttons open their popup menu. A button
  // with neither reports that nothing was done.
  if (auto* standard = dynamic_cast<TbsSkinStdButtonObject*>(button)) {
    standard->DoCommand();
  } else if (button->PopupItems != nullptr) {
    button->TrackMenu();
  } else {
    return false;
  }
  return true;
}

void TbsSkinHint::FillAccessible(classlib::AccessibleBuilder& builder, int /*parent*/) {
  // A hidden hint adds nothing. The parent argument is ignored: the tip goes under the root, with
  // the hint window's rectangle as its bounds.
  if (!Showing()) return;
  classlib::AccessibleElement tip;
  tip.id = AccessibleIdOf();
  tip.role = classlib::AccRole::ToolTip;
  tip.name = Text();
  tip.bounds = user::Desktop::current().windowRect(handle_);
  builder.Add(classlib::AccessibleBuilder::kRoot, std::move(tip));
}

}  // namespace skin
