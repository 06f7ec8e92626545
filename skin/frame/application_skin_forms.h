// The application's forms as the skin data sees them: installs an adapter that lists the
// class library application's forms (the main form first, then the others in creation order)
// and sends skin messages to their windows, as the skin data's SkinFormRegistry asks.
#pragma once

#include "platform/classlib/application.h"
#include "skin/data/skin_form_registry.h"

namespace skin {

class ApplicationSkinForms final : public SkinFormRegistry {
 public:
  explicit ApplicationSkinForms(classlib::TApplication& application) : application_(application) {}
  std::vector<SkinFormHandle> Forms() const override;
  void SendToForm(SkinFormHandle form, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;

  // The handle the registry uses for a form (and the form of a handle).
  static SkinFormHandle HandleOf(const classlib::TCustomForm* form) { return form; }

 private:
  classlib::TApplication& application_;
};

// Makes the application's forms the ones skin changes are announced to, for as long as the
// returned object lives (it uninstalls itself when destroyed).
class ApplicationSkinFormsInstallation {
 public:
  explicit ApplicationSkinFormsInstallation(classlib::TApplication& application);
  ~ApplicationSkinFormsInstallation();
  ApplicationSkinFormsInstallation(const ApplicationSkinFormsInstallation&) = delete;
  ApplicationSkinFormsInstallation& operator=(const ApplicationSkinFormsInstallation&) = delete;

 private:
  ApplicationSkinForms registry_;
  SkinFormRegistry* previous_;
};

}  // namespace skin
