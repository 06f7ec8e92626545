// How a skinned menu finds the menu engine of its form. The frame component of a skinned form
// owns the engine and implements this interface; the menus live below the frame, so they look
// for it among the form's components through the interface rather than by the frame's class.
#pragma once

#include "platform/classlib/component.h"

namespace skin {

class TbsSkinData;
class TbsSkinMenu;

class SkinMenuHost {
 public:
  virtual ~SkinMenuHost() = default;
  // The engine that shows the form's skinned menus.
  virtual TbsSkinMenu& HostSkinMenu() = 0;
  // The skin menus take when they have none: the host's menus skin, else its own skin.
  virtual TbsSkinData* HostMenusSkinData() const = 0;
  // The host's bookkeeping around a menu it shows: leaving the menu state of a menu still
  // open, and entering the menu state for a new one.
  virtual void HostMenuClosed() = 0;
  virtual void HostMenuOpened() = 0;
};

// The first component of form that is a menu host, or none (form may be none).
SkinMenuHost* FindSkinMenuHost(classlib::TComponent* form);

}  // namespace skin
