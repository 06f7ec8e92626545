/*
 * Holds the application-wide registry pointer behind a setter and a getter; nothing here owns or
 * deletes it.
 */
#include "skin/data/skin_form_registry.h"

namespace skin {

namespace {
SkinFormRegistry* gApplicationRegistry = nullptr;
}

void SetApplicationSkinFormRegistry(SkinFormRegistry* registry) { gApplicationRegistry = registry; }
SkinFormRegistry* ApplicationSkinFormRegistry() { return gApplicationRegistry; }

}  // namespace skin
