#include "app/app_classes.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/main_form.h"
#include "app/splash_form.h"
#include "app/xml_document_component.h"
#include "platform/classlib/application.h"
#include "platform/classlib/class_registry.h"
#include "skin/controls/skin_controls_classes.h"
#include "skin/data/skin_data_classes.h"
#include "skin/frame/application_skin_forms.h"
#include "skin/frame/skin_frame_classes.h"

std::string_view albumora_resource_TForm1();
std::string_view albumora_resource_TFrm_LOGO();
std::string_view albumora_resource_TForm1NativeArt();

namespace app {

namespace {

// Skin changes are announced to the forms of whichever application object exists at the time
// (the main window's layout loads the stored skin while the main window is being created).
class CurrentApplicationSkinForms final : public skin::SkinFormRegistry {
 public:
  std::vector<skin::SkinFormHandle> Forms() const override {
    if (classlib::Application == nullptr) return {};
    return skin::ApplicationSkinForms(*classlib::Application).Forms();
  }
  void SendToForm(skin::SkinFormHandle form, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override {
    if (classlib::Application == nullptr) return;
    skin::ApplicationSkinForms(*classlib::Application).SendToForm(form, msg, wParam, lParam);
  }
};

}  // namespace

void RegisterAppClasses() {
  // Referring to the layouts (and the art the main window's names) keeps their registrations
  // in the program; their sizes are all that is read of them here.
  static const bool layoutsLinked = !albumora_resource_TForm1().empty() && !albumora_resource_TFrm_LOGO().empty() &&
                                    !albumora_resource_TForm1NativeArt().empty();
  (void)layoutsLinked;
  classlib::RegisterClasses({&TForm1::ClassType(), &TFrm_LOGO::ClassType(), &TXMLDocument::ClassType()});
  skin::RegisterSkinDataClasses();
  skin::RegisterSkinFrameClasses();
  skin::RegisterSkinControlClasses();
  static CurrentApplicationSkinForms skinForms;
  if (skin::ApplicationSkinFormRegistry() == nullptr) skin::SetApplicationSkinFormRegistry(&skinForms);
}

}  // namespace app
