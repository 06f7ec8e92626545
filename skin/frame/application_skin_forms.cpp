/*
 * Adapts the class library application to the skin data's form registry. Forms lists one handle
 * per form in the application's order, and SendToForm forwards a message to the form whose handle
 * matches. The installation object makes itself the current registry while it lives.
 */
#include "skin/frame/application_skin_forms.h"

namespace skin {

std::vector<SkinFormHandle> ApplicationSkinForms::Forms() const {
  std::vector<SkinFormHandle> forms;
  for (classlib::TCustomForm* form : application_.FormsInOrder()) forms.push_back(HandleOf(form));
  return forms;
}

void ApplicationSkinForms::SendToForm(SkinFormHandle form, std::uint32_t msg, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  // Only forms that still exist are sent to; the handle is compared, never dereferenced first.
  for (classlib::TCustomForm* candidate : application_.FormsInOrder()) {
    if (HandleOf(candidate) == form) {
      application_.SendToForm(candidate, msg, wParam, lParam);
      return;
    }
  }
}

ApplicationSkinFormsInstallation::ApplicationSkinFormsInstallation(classlib::TApplication& application)
    : registry_(application), previous_(ApplicationSkinFormRegistry()) {
  SetApplicationSkinFormRegistry(&registry_);
}

ApplicationSkinFormsInstallation::~ApplicationSkinFormsInstallation() {
  // Restores only while this registry is still the installed one, so one installed after it is
  // left in place.
  if (ApplicationSkinFormRegistry() == &registry_) SetApplicationSkinFormRegistry(previous_);
}

}  // namespace skin
