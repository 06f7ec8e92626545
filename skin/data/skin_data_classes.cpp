/*
 * Describes the three skin data components to the class library, so a stored layout can create
 * them and read or write their published properties. TbsSkinData publishes its two references,
 * whose setters are the ones that load the stored skin or broadcast the strings change.
 * RegisterSkinDataClasses makes all three classes known to the registry.
 */
#include "skin/data/skin_data_classes.h"

#include <span>
#include <string>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/class_registry.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_package.h"
#include "skin/data/skin_resource_strings.h"
#include "platform/classlib/colors.h"

namespace skin {

namespace {

// Text properties that only record what they are given (the running program never builds a
// package from files).
template <std::string TbsCompressedStoredSkin::*member>
const std::string& GetText(const TbsCompressedStoredSkin& stored) {
  // Shared getter for every text property of the stored skin, picked by the member pointer in the
  // template argument.
  return stored.*member;
}
template <std::string TbsCompressedStoredSkin::*member>
void SetText(TbsCompressedStoredSkin& stored, const std::string& text) {
  // Only stores the text; nothing is loaded or read from a file.
  stored.*member = text;
}

const std::vector<std::uint8_t>& GetCompressedData(const TbsCompressedStoredSkin& stored) {
  return stored.CompressedStream;
}
// Copies the bytes into CompressedStream; the skin is read only when a TbsSkinData loads the
// store.
void SetCompressedData(TbsCompressedStoredSkin& stored, std::span<const std::uint8_t> bytes) {
  stored.CompressedStream.assign(bytes.begin(), bytes.end());
}

}  // namespace

const classlib::ClassInfo& TbsCompressedStoredSkin::ClassType() {
  using C = TbsCompressedStoredSkin;
  // Built once on first use; every String entry pairs a getter and setter for the same member.
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsCompressedStoredSkin", classlib::TComponent::ClassType())
          .String("Description", &GetText<&C::Description>, &SetText<&C::Description>)
          .String("FileName", &GetText<&C::FileName>, &SetText<&C::FileName>)
          .String("CompressedFileName", &GetText<&C::CompressedFileName>, &SetText<&C::CompressedFileName>)
          .Binary("CompressedData", &GetCompressedData, &SetCompressedData)
          .String("NativeArtResource", &GetText<&C::NativeArtResource>, &SetText<&C::NativeArtResource>)
          .Creatable()
          .Build();
  return info;
}

const classlib::ClassInfo& TbsSkinData::ClassType() {
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<TbsSkinData>("TbsSkinData", classlib::TComponent::ClassType())
          .Reference<TbsCompressedStoredSkin>("CompressedStoredSkin", &TbsSkinData::CompressedStoredSkin,
                                              &TbsSkinData::SetCompressedStoredSkin)
          .Reference<TbsResourceStrData>("ResourceStrData", &TbsSkinData::ResourceStrData,
                                         &TbsSkinData::SetResourceStrData)
          .Creatable()
          .Build();
  return info;
}

const classlib::ClassInfo& TbsResourceStrData::ClassType() {
  using R = TbsResourceStrData;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<R>("TbsResourceStrData", classlib::TComponent::ClassType())
          .Strings("ResStrings", &R::GetResStrings, &R::SetResStrings)
          .Integer("CharSet", &R::GetCharSet, &R::SetCharSet, &classlib::CharsetConstants())
          .Creatable()
          .Build();
  return info;
}

void RegisterSkinDataClasses() {
  // All three classes are registered in one call.
  classlib::RegisterClasses(
      {&TbsCompressedStoredSkin::ClassType(), &TbsSkinData::ClassType(), &TbsResourceStrData::ClassType()});
}

}  // namespace skin
