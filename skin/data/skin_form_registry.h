// What the skin data needs of the application to announce a skin change: the forms in the
// application's form order, and a synchronous send of a message to a form's window. The
// application object implements it and installs itself with SetApplicationSkinFormRegistry;
// a skin data component may also be given a registry of its own.
#pragma once

#include <cstdint>
#include <vector>

namespace skin {

// Identifies one form to the registry that handed it out.
using SkinFormHandle = const void*;

class SkinFormRegistry {
 public:
  virtual ~SkinFormRegistry() = default;
  // Every form of the application, in the application's form order.
  virtual std::vector<SkinFormHandle> Forms() const = 0;
  // Sends msg synchronously to the form's window (creating the window first when it does not
  // exist yet) and returns when the form has handled it.
  virtual void SendToForm(SkinFormHandle form, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

// The registry of the running application (none until the application object installs one).
// Used on the user-interface thread only.
void SetApplicationSkinFormRegistry(SkinFormRegistry* registry);
SkinFormRegistry* ApplicationSkinFormRegistry();

}  // namespace skin
