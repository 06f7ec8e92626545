// What the skinned controls tell assistive technology beyond what the class library's bases
// say (platform/classlib/accessible_controls.cpp): the skin changes how they look, never what
// they are.
#include <string>

#include "platform/classlib/accessibility.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_gauge.h"
#include "skin/controls/skin_label.h"
#include "skin/controls/skin_panel.h"

namespace skin {

void TbsSkinButton::DescribeAccessible(classlib::AccessibleElement& element) {
  TbsSkinCustomControl::DescribeAccessible(element);
  element.role = classlib::AccRole::PushButton;
  element.action = "press";
  if (!canFocused_) element.states &= classlib::AccStates(~classlib::asFocusable);
  if (Down() || MousePressed()) element.states |= classlib::asPressed;
  if (isDefaultActive_) element.states |= classlib::asDefault;
}

bool TbsSkinButton::DoAccessibleAction(std::uint32_t part) {
  if (part != 0 || !Enabled()) return false;
  ButtonClick();
  return true;
}

void TbsSkinLabel::DescribeAccessible(classlib::AccessibleElement& element) {
  TbsSkinCustomControl::DescribeAccessible(element);
  element.role = classlib::AccRole::StaticText;
  element.states &= classlib::AccStates(~classlib::asFocusable);
  if (AccessibleLive()) element.value = element.name;
}

void TbsSkinStatusBar::DescribeAccessible(classlib::AccessibleElement& element) {
  TbsSkinPanel::DescribeAccessible(element);
  element.role = classlib::AccRole::StatusBar;
  element.name.clear();  // the bar's caption is hidden behind its panels; they speak for it
}

void TbsSkinGauge::DescribeAccessible(classlib::AccessibleElement& element) {
  TbsSkinCustomControl::DescribeAccessible(element);
  element.role = classlib::AccRole::ProgressBar;
  element.states &= classlib::AccStates(~classlib::asFocusable);
  element.number = classlib::AccNumber{double(MinValue()), double(MaxValue()), double(Value())};
  element.value = std::to_string(int(Fraction() * 100 + 0.5)) + "%";
}

}  // namespace skin
