/*
 * Registers the splash form's class with the class library, with its Image1 field and as
 * creatable, and clears the global Frm_LOGO when the form it points at is destroyed.
 */
#include "app/splash_form.h"

#include "platform/classlib/class_builder.h"

namespace app {

TFrm_LOGO* Frm_LOGO = nullptr;

TFrm_LOGO::~TFrm_LOGO() {
  if (Frm_LOGO == this) Frm_LOGO = nullptr;
}

const classlib::ClassInfo& TFrm_LOGO::ClassType() {
  static const classlib::ClassInfo info = classlib::ClassBuilder<TFrm_LOGO>("TFrm_LOGO", classlib::TForm::ClassType())
                                              .Field("Image1", &TFrm_LOGO::Image1)
                                              .Creatable()
                                              .Build();
  return info;
}

}  // namespace app
