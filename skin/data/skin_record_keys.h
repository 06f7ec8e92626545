// One table-driven mechanism for every skin record: a record class lists its own keys once, each
// with the member it fills, the default it takes when the key is missing, and where a rectangle
// lies; reading, writing, listing the fields (for tools) and scaling them to device pixels all
// walk that table.
#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "skin/data/skin_description.h"
#include "skin/data/skin_field.h"
#include "skin/data/skin_scaling.h"
#include "skin/data/skin_types.h"

namespace skin {

// Reads key from section as the same form as fallback (the default when the key is missing).
SkinValue ReadSkinValue(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                        const SkinValue& fallback);
void WriteSkinValue(TbsSkinDescription& d, std::string_view section, std::string_view key, const SkinValue& value);

template <class Record>
struct SkinKey {
  template <class T>
  using Member = T Record::*;
  using AnyMember = std::variant<Member<int>, Member<gdi::Color>, Member<bool>, Member<std::string>, Member<gdi::Rect>,
                                 Member<gdi::Point>, Member<TFontStyles>, Member<TAlignment>, Member<TbsSkinMorphKind>,
                                 Member<TbsSkinInactiveEffect>, Member<TbsSkinCommand>>;

  template <class T, class D>
  SkinKey(std::string_view k, T Record::*m, D fallbackValue, SkinPlace p = DefaultPlace<T>(),
          std::string_view sameSize = {})
      : key(k), member(m), fallback(T(fallbackValue)), place(p),
        sameSizeAs(p == SkinPlace::StateImage && sameSize.empty() ? std::string_view("skinrect") : sameSize) {}
  template <class T>
  SkinKey(std::string_view k, T Record::*m) : SkinKey(k, m, T{}) {}
  // A key of a group of keys that Record has as a base (see SkinKeyList), as a key of Record.
  template <class Group>
    requires(std::is_base_of_v<Group, Record> && !std::is_same_v<Group, Record>)
  explicit SkinKey(const SkinKey<Group>& k)
      : key(k.key),
        member(std::visit([](auto m) { return OfRecord(m); }, k.member)),
        fallback(k.fallback),
        place(k.place),
        sameSizeAs(k.sameSizeAs) {}

  template <class T>
  static constexpr SkinPlace DefaultPlace() {
    return std::is_same_v<T, gdi::Rect> || std::is_same_v<T, gdi::Point> ? SkinPlace::Absolute
                                                                           : SkinPlace::NotInPicture;
  }

  std::string_view key;
  AnyMember member;
  SkinValue fallback;
  SkinPlace place;
  std::string_view sameSizeAs;

 private:
  template <class T, class Group>
  static AnyMember OfRecord(T Group::*m) {
    return static_cast<Member<T>>(m);
  }
};

// A record's key table as it is written: its own keys one by one, and, in their place, whole
// groups of keys that several records share. A group is a base of the record that lists its
// fields' keys once (SkinFontFields::Keys(): the four keys of a font, with their defaults), so
// each record names it in one line and the group's keys keep their order there.
template <class Record>
class SkinKeyList {
 public:
  class Entry {
   public:
    template <class... Args>
      requires std::constructible_from<SkinKey<Record>, Args...>
    Entry(Args&&... args) : keys_{SkinKey<Record>(std::forward<Args>(args)...)} {}
    template <class Group>
      requires std::is_base_of_v<Group, Record>
    Entry(std::span<const SkinKey<Group>> group) {
      for (const SkinKey<Group>& k : group) keys_.emplace_back(k);
    }

   private:
    friend SkinKeyList;
    std::vector<SkinKey<Record>> keys_;
  };

  SkinKeyList(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) keys_.insert(keys_.end(), entry.keys_.begin(), entry.keys_.end());
  }
  operator std::span<const SkinKey<Record>>() const { return keys_; }

 private:
  std::vector<SkinKey<Record>> keys_;
};

template <class Record>
void ReadSkinKeys(Record& record, std::span<const SkinKey<Record>> keys, const TbsSkinDescription& d,
                  std::string_view section) {
  for (const SkinKey<Record>& k : keys) {
    SkinValue value = ReadSkinValue(d, section, k.key, k.fallback);
    std::visit([&](auto member) { record.*member = std::get<std::remove_reference_t<decltype(record.*member)>>(value); },
               k.member);
  }
}

template <class Record>
void WriteSkinKeys(const Record& record, std::span<const SkinKey<Record>> keys, TbsSkinDescription& d,
               std::string_view section) {
  for (const SkinKey<Record>& k : keys) {
    std::visit([&](auto member) { WriteSkinValue(d, section, k.key, SkinValue(record.*member)); }, k.member);
  }
}

template <class Record>
void CollectSkinKeys(const Record& record, std::span<const SkinKey<Record>> keys, SkinFieldList& out) {
  for (const SkinKey<Record>& k : keys) {
    std::visit([&](auto member) { out.push_back({k.key, SkinValue(record.*member), k.place, k.sameSizeAs}); },
               k.member);
  }
}

// Turns the fields of the keys into device pixels as scaling says (rectangles, points and
// Length integers; every other value stays).
template <class Record>
void ScaleSkinKeys(Record& record, std::span<const SkinKey<Record>> keys, const SkinFieldScaling& scaling) {
  for (const SkinKey<Record>& k : keys) {
    std::visit(
        [&](auto member) {
          auto& value = record.*member;
          using T = std::remove_reference_t<decltype(value)>;
          if constexpr (std::is_same_v<T, gdi::Rect>) {
            value = scaling.ScaleRect(k.key, value, k.place);
          } else if constexpr (std::is_same_v<T, gdi::Point>) {
            value = scaling.ScalePoint(value, k.place);
          } else if constexpr (std::is_same_v<T, int>) {
            if (IsSkinLength(k.place)) value = scaling.ScaleLength(value);
          }
        },
        k.member);
  }
}

// The base of every record of the skin data (those of the two lists and the two framework
// windows): its name, which also names the section it reads, and the operations every record
// class has.
class TbsSkinRecord {
 public:
  explicit TbsSkinRecord(std::string recordName) : RecordName(std::move(recordName)) {}
  virtual ~TbsSkinRecord() = default;
  TbsSkinRecord(const TbsSkinRecord&) = default;
  TbsSkinRecord& operator=(const TbsSkinRecord&) = default;

  virtual void ReadFromDescription(const TbsSkinDescription&) {}
  virtual void WriteToDescription(TbsSkinDescription&) const {}
  // Every key the record reads, parent keys first, with its current value.
  virtual void CollectFields(SkinFieldList&) const {}
  // Scales the record's fields (parent keys first) as scaling says; see ScaleBy.
  virtual void ScaleFields(const SkinFieldScaling&) {}
  // Turns the record, read at 1x, into device pixels at factor: every rectangle, point and
  // length of its tables (skin_scaling.h says how each kind rounds).
  void ScaleBy(double factor) { ScaleFields(SkinFieldScaling(factor, Fields())); }
  SkinFieldList Fields() const {
    SkinFieldList out;
    CollectFields(out);
    return out;
  }
  virtual std::string_view ClassName() const = 0;

  std::string RecordName;
};

// Adds one class's own keys on top of its parent's: a descendant reads its parent's keys first,
// then its own. Self declares `static std::span<const SkinKey<Self>> OwnKeys()` and `kClassName`.
template <class Self, class Parent>
class SkinKeyed : public Parent {
 public:
  using Parent::Parent;

  void ReadFromDescription(const TbsSkinDescription& d) override {
    Parent::ReadFromDescription(d);
    ReadSkinKeys<Self>(static_cast<Self&>(*this), Self::OwnKeys(), d, this->RecordName);
  }
  void WriteToDescription(TbsSkinDescription& d) const override {
    Parent::WriteToDescription(d);
    WriteSkinKeys<Self>(static_cast<const Self&>(*this), Self::OwnKeys(), d, this->RecordName);
  }
  void CollectFields(SkinFieldList& out) const override {
    Parent::CollectFields(out);
    CollectSkinKeys<Self>(static_cast<const Self&>(*this), Self::OwnKeys(), out);
  }
  void ScaleFields(const SkinFieldScaling& scaling) override {
    Parent::ScaleFields(scaling);
    ScaleSkinKeys<Self>(static_cast<Self&>(*this), Self::OwnKeys(), scaling);
  }
  std::string_view ClassName() const override { return Self::kClassName; }
};

}  // namespace skin
