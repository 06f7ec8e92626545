/*
 * Lets a popup menu placed on a form be shown by the skinned menu engine of that form's frame.
 * FindSkinMenuHost finds the frame by scanning the form's components for the host interface. The
 * menu keeps references to its skin and its host form, and free notifications clear them when
 * either component is freed. Showing runs OnPopup, resolves the host form, takes the host's menus
 * skin when the menu has none, and tells the host about any menu still open before it opens the
 * new one through the engine.
 */
#include "skin/menus/skin_popup_menu.h"

#include "platform/classlib/class_builder.h"
#include "platform/classlib/class_registry.h"
#include "skin/menus/skin_menu.h"

namespace skin {

SkinMenuHost* FindSkinMenuHost(classlib::TComponent* form) {
  if (form == nullptr) return nullptr;
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (auto* host = dynamic_cast<SkinMenuHost*>(form->Components(i))) return host;
  return nullptr;
}

const classlib::ClassInfo& TbsSkinPopupMenu::ClassType() {
  using C = TbsSkinPopupMenu;
  // Built once, on the first call. The class is registered with TPopupMenu as its parent and
  // SkinData as a settable reference.
  static const classlib::ClassInfo info = classlib::ClassBuilder<C>("TbsSkinPopupMenu", TPopupMenu::ClassType())
                                              .Reference<TbsSkinData>("SkinData", &C::SkinData, &C::SetSkinData)
                                              .Creatable()
                                              .Build();
  return info;
}

void RegisterSkinMenuClasses() { classlib::RegisterClasses({&TbsSkinPopupMenu::ClassType()}); }

TbsSkinPopupMenu::TbsSkinPopupMenu(classlib::TComponent* owner) : TPopupMenu(owner) {}

TbsSkinPopupMenu::~TbsSkinPopupMenu() = default;

void TbsSkinPopupMenu::SetSkinData(TbsSkinData* value) {
  // A repeated value returns early, so the free notification is neither dropped nor doubled.
  if (skinData_ == value) return;
  if (skinData_ != nullptr) RemoveFreeNotification(skinData_);
  skinData_ = value;
  if (value != nullptr) FreeNotification(value);
}

void TbsSkinPopupMenu::SetHostForm(classlib::TCustomForm* form) {
  if (hostForm_ == form) return;
  if (hostForm_ != nullptr) RemoveFreeNotification(hostForm_);
  hostForm_ = form;
  if (form != nullptr) FreeNotification(form);
}

void TbsSkinPopupMenu::Notification(classlib::TComponent* component, classlib::TOperation operation) {
  if (operation == classlib::opRemove) {
    // Clearing both references here means a freed skin or form is never reached through this menu.
    if (component == skinData_) skinData_ = nullptr;
    if (component == hostForm_) hostForm_ = nullptr;
  }
  TPopupMenu::Notification(component, operation);
}

classlib::TCustomForm* TbsSkinPopupMenu::EffectiveHostForm() const {
  if (hostForm_ != nullptr) return hostForm_;
  if (auto* form = dynamic_cast<classlib::TCustomForm*>(Owner())) return form;
  // This handles a menu owned by a component whose own owner is the form. Anything else yields
  // none.
  if (Owner() != nullptr) return dynamic_cast<classlib::TCustomForm*>(Owner()->Owner());
  return nullptr;
}

void TbsSkinPopupMenu::Popup(int x, int y) { Show(nullptr, x, y, false); }

void TbsSkinPopupMenu::PopupForControl(classlib::TControl* control, int x, int y) { Show(control, x, y, true); }

void TbsSkinPopupMenu::Show(classlib::TControl* control, int x, int y, bool needSkin) {
  // OnPopup runs first, even when no host is found and nothing is shown.
  if (OnPopup) OnPopup(this);
  SkinMenuHost* host = FindSkinMenuHost(EffectiveHostForm());
  if (host == nullptr) return;
  // The taken skin is stored, so later showings keep it even if the host's skin changes.
  if (skinData_ == nullptr) SetSkinData(host->HostMenusSkinData());
  if (needSkin && skinData_ == nullptr) return;
  TbsSkinMenu& engine = host->HostSkinMenu();
  // The host leaves the state of a menu still open before it enters the state of the new one.
  if (engine.Showing()) host->HostMenuClosed();
  host->HostMenuOpened();
  // The anchor is an empty rectangle at the point. The menu opens downward with all of the root
  // items.
  engine.ShowMenu(control, skinData_, false, Items(), gdi::Rect{x, y, x, y}, 0);
}

}  // namespace skin
