/*
 * Turns loaded skin data into ordered JSON for `skintool inspect`. InspectSkin writes the version
 * and the empty flag, and stops there for an empty skin; otherwise it adds picture header sizes,
 * author information, the form, popup and hint window fields, and the object and control records.
 * Every field list goes through FieldsToJson, which maps each key to SkinValueToJson, where
 * Overloaded joins one lambda per variant alternative for std::visit. Because ordered_json keeps
 * insertion order, keys come out in the order written here and in each field list's order.
 */
#include "tools/skintool/skin_report.h"

#include "skin/data/skin_values.h"

namespace skintool {

namespace {
// Overloaded inherits every lambda's call operator so one object handles each alternative; the
// deduction guide below lets it be built from lambdas without naming their types.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// From the picture's header: inspecting a skin decodes none of its pictures.
nlohmann::ordered_json PictureJson(const skin::SkinPicture& b) {
  // An empty picture becomes JSON null instead of an object with zero sizes.
  if (b.empty()) return nullptr;
  return {{"width", b.width()}, {"height", b.height()}, {"bitsPerPixel", b.bitsPerPixel()}};
}

// Each record gives its name, class name and fields, in list order; records are reached through
// ->, so the elements are pointers or pointer-like.
nlohmann::ordered_json RecordsJson(const auto& records) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& record : records) {
    list.push_back({{"name", record->RecordName}, {"class", record->ClassName()}, {"fields", FieldsToJson(record->Fields())}});
  }
  return list;
}
}  // namespace

// std::visit needs a case for every alternative; a rectangle becomes [left, top, right, bottom], a
// point [x, y], and each enumeration its word.
nlohmann::ordered_json SkinValueToJson(const skin::SkinValue& value) {
  return std::visit(
      Overloaded{
          [](int v) -> nlohmann::ordered_json { return v; },
          [](gdi::Color v) -> nlohmann::ordered_json { return v; },
          [](bool v) -> nlohmann::ordered_json { return v; },
          [](const std::string& v) -> nlohmann::ordered_json { return v; },
          [](const gdi::Rect& r) -> nlohmann::ordered_json { return {r.left, r.top, r.right, r.bottom}; },
          [](const gdi::Point& p) -> nlohmann::ordered_json { return {p.x, p.y}; },
          [](skin::TFontStyles s) -> nlohmann::ordered_json {
            nlohmann::ordered_json words = nlohmann::ordered_json::array();
            for (std::string_view w : skin::SkinFontStyleWords(s)) words.push_back(std::string(w));
            return words;
          },
          [](skin::TAlignment a) -> nlohmann::ordered_json { return std::string(skin::SkinAlignmentWord(a)); },
          [](skin::TbsSkinMorphKind m) -> nlohmann::ordered_json { return std::string(skin::SkinMorphKindWord(m)); },
          [](skin::TbsSkinInactiveEffect e) -> nlohmann::ordered_json { return std::string(skin::SkinInactiveEffectWord(e)); },
          [](skin::TbsSkinCommand c) -> nlohmann::ordered_json { return std::string(skin::SkinCommandWord(c)); },
      },
      value);
}

nlohmann::ordered_json FieldsToJson(const skin::SkinFieldList& fields) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // A key repeated in the list overwrites the earlier value but keeps the first key's position.
  for (const skin::SkinField& f : fields) object[std::string(f.key)] = SkinValueToJson(f.value);
  return object;
}

nlohmann::ordered_json InspectSkin(const skin::TbsSkinData& data, std::int32_t version) {
  nlohmann::ordered_json out;
  out["version"] = version;
  out["skinEmpty"] = data.SkinEmpty;
  // An empty skin gives only version and skinEmpty.
  if (data.SkinEmpty) return out;
  nlohmann::ordered_json active = nlohmann::ordered_json::array();
  // Active pictures keep their order, with empty ones as null.
  for (const skin::SkinPicture& b : data.ActivePictures) active.push_back(PictureJson(b));
  out["pictures"] = {{"picture", PictureJson(data.Picture)},
                     {"inactivePicture", PictureJson(data.InactivePicture)},
                     {"mask", PictureJson(data.Mask)},
                     {"activePictures", active}};
  out["info"] = {{"skinname", data.skinname},
                 {"skinauthor", data.skinauthor},
                 {"authoremail", data.authoremail},
                 {"authorurl", data.authorurl},
                 {"skincomments", data.skincomments}};
  out["formInfo"] = FieldsToJson(data.FormInfoFields());
  out["popupWindow"] = FieldsToJson(data.PopupWindowData.Fields());
  out["hintWindow"] = FieldsToJson(data.HintWindowData.Fields());
  out["skinObjects"] = RecordsJson(data.SkinObjects);
  out["skinControls"] = RecordsJson(data.SkinControls);
  return out;
}

}  // namespace skintool
