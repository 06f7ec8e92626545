// The windowed classes of the class library that layouts may name: forms and the plain
// controls. Called once by the class registry (classlib_classes.cpp).
#include "platform/classlib/class_info.h"
#include "platform/classlib/comctrls.h"
#include "platform/classlib/extctrls.h"
#include "platform/classlib/form.h"
#include "platform/classlib/stdctrls.h"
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
