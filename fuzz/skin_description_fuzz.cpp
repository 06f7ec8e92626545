// Skin descriptions from any text: parsing, every record class reading its section, writing
// the records back and reading the written text again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "skin/data/skin_data.h"
#include "skin/data/skin_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  skin::TbsSkinDescription description(text);
  skin::TbsSkinData skinData;
  skinData.MaskName = description.ReadString("PICTURES", "mask", "");
  try {
    skinData.LoadFormInfo(description);
    skinData.PopupWindowData.ReadFromDescription(description);
    skinData.HintWindowData.ReadFromDescription(description);
    skinData.LoadSkinObjectRecords(description);
    skinData.LoadSkinControlRecords(description);
  } catch (const skin::ESkinConvertError&) {
    return 0;
  }
  (void)skin::ReadSkinList(description, "PICTURES", "activepictures");

  // What a record writes reads back to the same values (for names that can be section names).
  for (const auto& record : skinData.SkinControls) {
    const std::string& name = record->RecordName;
    if (skin::TbsSkinDescription::Trim(name) != name) continue;
    skin::TbsSkinDescription written;
    record->WriteToDescription(written);
    skin::TbsSkinDescription reread(written.ToText());
    for (std::string_view word : skin::SkinControlTypeWords()) {
      auto again = skin::CreateSkinControlRecord(word, name);
      if (again->ClassName() != record->ClassName()) continue;
      again->ReadFromDescription(reread);
      skin::SkinFieldList a = record->Fields(), b = again->Fields();
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].value == b[i].value)) __builtin_trap();
      }
    }
  }
  return 0;
}
