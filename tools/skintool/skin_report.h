// `skintool inspect`: a loaded skin as JSON.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "skin/data/skin_data.h"
#include "skin/data/skin_record_keys.h"

namespace skintool {

nlohmann::ordered_json SkinValueToJson(const skin::SkinValue& value);
nlohmann::ordered_json FieldsToJson(const skin::SkinFieldList& fields);
// Everything the skin data holds after a load of a package of the given version.
nlohmann::ordered_json InspectSkin(const skin::TbsSkinData& data, std::int32_t version);

}  // namespace skintool
