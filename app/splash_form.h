// The splash window (TFrm_LOGO): a borderless window with one picture, shown for two seconds
// while the program starts.
#pragma once

#include "platform/classlib/form.h"
#include "platform/classlib/image.h"

namespace app {

class TFrm_LOGO : public classlib::TForm {
 public:
  explicit TFrm_LOGO(classlib::TComponent* owner) : classlib::TForm(owner) {}
  ~TFrm_LOGO() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  classlib::TImage* Image1 = nullptr;
};

extern TFrm_LOGO* Frm_LOGO;

}  // namespace app
