#include "platform/classlib/action.h"
#include "platform/classlib/class_info.h"
#include "platform/classlib/image_list.h"
#include "platform/classlib/menus.h"
#include "platform/classlib/tray_icon.h"

namespace classlib {

void RegisterClasslibClassesInto(const ClassInfo& info);  // class_registry.cpp
void RegisterWindowedClasses();                           // windowed_classes.cpp

// The class library's own classes that layouts may name. Called once by the class registry.
void RegisterClasslibClasses() {
  for (const ClassInfo* info : {&TMenuItem::ClassType(), &TPopupMenu::ClassType(), &TAction::ClassType(),
                                &TImageList::ClassType(), &TTrayIcon::ClassType()}) {
    RegisterClasslibClassesInto(*info);
  }
  RegisterWindowedClasses();
}

}  // namespace classlib
