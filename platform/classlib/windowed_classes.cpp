// The windowed classes of the class library that layouts may name: forms and the plain
// controls. Called once by the class registry (classlib_classes.cpp).
#include "platform/classlib/class_info.h"
#include "platform/classlib/form.h"

namespace classlib {

void RegisterClasslibClassesInto(const ClassInfo& info);  // class_registry.cpp

void RegisterWindowedClasses() {
  for (const ClassInfo* info : {&TForm::ClassType()}) {
    RegisterClasslibClassesInto(*info);
  }
}

}  // namespace classlib
