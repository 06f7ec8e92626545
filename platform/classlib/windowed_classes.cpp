// The windowed classes of the class library that layouts may name: forms and the plain
// controls. Called once by the class registry (classlib_classes.cpp).
#include "platform/classlib/class_info.h"
#include "platform/classlib/button.h"
#include "platform/classlib/edit.h"
#include "platform/classlib/form.h"
#include "platform/classlib/group_box.h"
#include "platform/classlib/image.h"
#include "platform/classlib/label.h"
#include "platform/classlib/list_view.h"
#include "platform/classlib/panel.h"
#include "platform/classlib/status_bar.h"
#include "platform/classlib/timer.h"

namespace classlib {

void RegisterClasslibClassesInto(const ClassInfo& info);  // class_registry.cpp

void RegisterWindowedClasses() {
  for (const ClassInfo* info : {&TForm::ClassType(), &TButton::ClassType(), &TLabel::ClassType(),
                                &TGroupBox::ClassType(), &TEdit::ClassType(), &TPanel::ClassType(),
                                &TImage::ClassType(), &TStatusBar::ClassType(), &TListView::ClassType(),
                                &TTimer::ClassType()}) {
    RegisterClasslibClassesInto(*info);
  }
}

}  // namespace classlib
