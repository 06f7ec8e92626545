/*
 * Reads and writes one SkinValue by dispatching on the alternative its variant holds. When
 * reading, the fallback's type picks the reader, so the returned value has the same type as the
 * fallback. Overloaded merges the lambdas into a single visitor for std::visit.
 */
#include "skin/data/skin_record_keys.h"

#include "skin/data/skin_values.h"

namespace skin {

namespace {
// Inherits each lambda's call operator, so std::visit finds one overload per variant alternative.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// This deduction guide lets Overloaded{...} take its F types from the lambdas without naming them.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// The bool and font style fallbacks are not passed on; those readers take no default, so a missing
// key gets whatever ReadSkinBool or ReadSkinFontStyle returns.
SkinValue ReadSkinValue(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                        const SkinValue& fallback) {
  return std::visit(
      Overloaded{
          [&](int v) -> SkinValue { return ReadSkinInteger(d, section, key, v); },
          [&](gdi::Color v) -> SkinValue { return ReadSkinColor(d, section, key, v); },
          [&](bool) -> SkinValue { return ReadSkinBool(d, section, key); },
          [&](const std::string& v) -> SkinValue { return ReadSkinText(d, section, key, v); },
          [&](const gdi::Rect& v) -> SkinValue { return ReadSkinRect(d, section, key, v); },
          [&](const gdi::Point& v) -> SkinValue { return ReadSkinPoint(d, section, key, v); },
          [&](TFontStyles) -> SkinValue { return ReadSkinFontStyle(d, section, key); },
          [&](TAlignment v) -> SkinValue { return ReadSkinAlignment(d, section, key, v); },
          [&](TbsSkinMorphKind v) -> SkinValue { return ReadSkinMorphKind(d, section, key, v); },
          [&](TbsSkinInactiveEffect v) -> SkinValue { return ReadSkinInactiveEffect(d, section, key, v); },
          [&](TbsSkinCommand v) -> SkinValue { return ReadSkinCommand(d, section, key, v); },
      },
      fallback);
}

// Strings are written straight through the description's WriteString, while every other type goes
// through its own writer.
void WriteSkinValue(TbsSkinDescription& d, std::string_view section, std::string_view key, const SkinValue& value) {
  std::visit(Overloaded{
                 [&](int v) { WriteSkinInteger(d, section, key, v); },
                 [&](gdi::Color v) { WriteSkinColor(d, section, key, v); },
                 [&](bool v) { WriteSkinBool(d, section, key, v); },
                 [&](const std::string& v) { d.WriteString(section, key, v); },
                 [&](const gdi::Rect& v) { WriteSkinRect(d, section, key, v); },
                 [&](const gdi::Point& v) { WriteSkinPoint(d, section, key, v); },
                 [&](TFontStyles v) { WriteSkinFontStyle(d, section, key, v); },
                 [&](TAlignment v) { WriteSkinAlignment(d, section, key, v); },
                 [&](TbsSkinMorphKind v) { WriteSkinMorphKind(d, section, key, v); },
                 [&](TbsSkinInactiveEffect v) { WriteSkinInactiveEffect(d, section, key, v); },
                 [&](TbsSkinCommand v) { WriteSkinCommand(d, section, key, v); },
             },
             value);
}

}  // namespace skin
