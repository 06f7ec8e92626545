#include "app/app_classes.h"

#include <string_view>

#include "app/main_form.h"
#include "app/splash_form.h"
#include "app/xml_document_component.h"
#include "platform/classlib/class_registry.h"

std::string_view albumora_resource_TForm1();
std::string_view albumora_resource_TFrm_LOGO();

namespace app {

void RegisterAppClasses() {
  // Referring to the layouts keeps their registrations in the program.
  static const bool layoutsLinked = !albumora_resource_TForm1().empty() && !albumora_resource_TFrm_LOGO().empty();
  (void)layoutsLinked;
  classlib::RegisterClasses({&TForm1::ClassType(), &TFrm_LOGO::ClassType(), &TXMLDocument::ClassType()});
}

}  // namespace app
