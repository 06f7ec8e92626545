/*
 * Registers each skinned control class with the class library's registry, so a stored layout can
 * create the control by its class name, then hands on to the menu classes' registration.
 */
#include "skin/controls/skin_controls_classes.h"

#include "platform/classlib/class_registry.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_edit.h"
#include "skin/controls/skin_gauge.h"
#include "skin/controls/skin_label.h"
#include "skin/controls/skin_list_view.h"
#include "skin/controls/skin_panel.h"
#include "skin/controls/skin_scroll_bar.h"

namespace skin {

void RegisterSkinControlClasses() {
  classlib::RegisterClasses({&TbsSkinButton::ClassType(), &TbsSkinPanel::ClassType(), &TbsSkinGroupBox::ClassType(),
                             &TbsSkinStatusBar::ClassType(), &TbsSkinLabel::ClassType(),
                             &TbsSkinStatusPanel::ClassType(), &TbsSkinScrollBar::ClassType(),
                             &TbsSkinListView::ClassType(), &TbsSkinEdit::ClassType(), &TbsSkinGauge::ClassType()});
  // The popup menu's classes are registered separately, after the controls.
  RegisterSkinMenuClasses();
}

}  // namespace skin
