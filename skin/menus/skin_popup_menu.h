// TbsSkinPopupMenu: a popup menu a form places whose showing hands its items to the skinned
// menu engine of the form's frame instead of the platform's menu window. Without a frame on
// its form it shows nothing.
#pragma once

#include "platform/classlib/control.h"
#include "platform/classlib/form.h"
#include "platform/classlib/menus.h"
#include "skin/data/skin_data.h"
#include "skin/menus/skin_menu_host.h"

namespace skin {

class TbsSkinPopupMenu : public classlib::TPopupMenu {
 public:
  explicit TbsSkinPopupMenu(classlib::TComponent* owner);
  ~TbsSkinPopupMenu() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  // The skin the menu is drawn from; when none, the frame's menus skin (or its skin) is taken
  // at the first showing and kept.
  TbsSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TbsSkinData* value);
  // The form whose frame shows the menu; when none, the owner when it is a form, else the
  // owner's owner when that is one.
  classlib::TCustomForm* HostForm() const { return hostForm_; }
  void SetHostForm(classlib::TCustomForm* form);
  // The form used now by the rule above.
  classlib::TCustomForm* EffectiveHostForm() const;

  // Shows the menu at the screen point (x, y).
  void Popup(int x, int y) override;
  // The same for a control's context menu; nothing is shown without a skin.
  void PopupForControl(classlib::TControl* control, int x, int y);

 protected:
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

 private:
  void Show(classlib::TControl* control, int x, int y, bool needSkin);

  TbsSkinData* skinData_ = nullptr;
  classlib::TCustomForm* hostForm_ = nullptr;
};

// Registers TbsSkinPopupMenu with the class registry (layouts may name it). Safe to repeat.
void RegisterSkinMenuClasses();

}  // namespace skin
