// The type words of a record list ([SKINOBJECTS] or [SKINCONTROLS]) and the record class each
// word selects, kept as one table per list. Creating a record by its word and listing the words
// both follow from that table, so adding a record class is one line in it: no count, no second
// list of words.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace skin {

// One line of a list's table: a type word and the record class it makes (a Base descendant).
template <class Base>
struct SkinRecordType {
  std::string_view word;
  std::unique_ptr<Base> (*create)(std::string recordName);

  template <class Record>
  static constexpr SkinRecordType Of(std::string_view typeWord) {
    return {typeWord, [](std::string recordName) -> std::unique_ptr<Base> {
              return std::make_unique<Record>(std::move(recordName));
            }};
  }
};

template <class Base, std::size_t N>
class SkinRecordTypeTable {
 public:
  constexpr explicit SkinRecordTypeTable(const std::array<SkinRecordType<Base>, N>& types) : types_(types) {
    for (std::size_t i = 0; i < N; ++i) words_[i] = types_[i].word;
  }

  // The record class the type word selects (exact, case-sensitive match), or null for any
  // other word.
  std::unique_ptr<Base> Create(std::string_view typeWord, std::string recordName) const {
    for (const SkinRecordType<Base>& type : types_) {
      if (type.word == typeWord) return type.create(std::move(recordName));
    }
    return nullptr;
  }
  // The words in table order.
  std::span<const std::string_view> Words() const { return words_; }
  // A word given twice would leave its second class unreachable.
  constexpr bool WordsAreDistinct() const {
    for (std::size_t i = 0; i < N; ++i)
      for (std::size_t j = i + 1; j < N; ++j)
        if (words_[i] == words_[j]) return false;
    return true;
  }

 private:
  std::array<SkinRecordType<Base>, N> types_;
  std::array<std::string_view, N> words_{};
};

}  // namespace skin
