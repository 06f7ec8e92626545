#include "skin/frame/skin_control_relay.h"

#include <vector>

#include "skin/data/skin_change_receiver.h"
#include "skin/data/skin_types.h"

namespace skin {

namespace {

// The controls in relay order. Collected first, so a control that changes the tree while it
// applies its skin does not disturb the walk.
void Collect(classlib::TControl& control, std::vector<classlib::TControl*>& out) {
  out.push_back(&control);
  auto* windowed = dynamic_cast<classlib::TWinControl*>(&control);
  if (windowed == nullptr) return;
  for (int i = 0; i < windowed->ControlCount(); ++i) Collect(*windowed->Controls(i), out);
}

}  // namespace

void RelaySkinChange(classlib::TWinControl& form, std::uint32_t msg, const TbsSkinData* announcing) {
  if (msg != WM_SKINDATA_BEFORE_CHANGE && msg != WM_SKINDATA_CHANGED) return;
  std::vector<classlib::TControl*> controls;
  Collect(form, controls);
  for (classlib::TControl* control : controls) {
    auto* receiver = dynamic_cast<SkinChangeReceiver*>(control);
    if (receiver == nullptr) continue;
    if (announcing != nullptr && receiver->ReceiverSkinData() != announcing) continue;
    if (msg == WM_SKINDATA_CHANGED) {
      receiver->ApplySkin();
    } else if (receiver->ReleasesBeforeChange()) {
      receiver->ReleaseSkin();
    }
  }
}

}  // namespace skin
