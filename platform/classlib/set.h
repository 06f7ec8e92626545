// TSet<E>: a set of the words of an enumeration whose values are 0..63, kept as a bit mask
// (bit n stands for the word with value n). Published set properties such as a form's
// BorderIcons or a font's Style are stored as such sets.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace classlib {

template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (E member : members) Include(member);
  }
  static constexpr TSet FromBits(std::uint64_t bits) {
    TSet result;
    result.bits_ = bits;
    return result;
  }

  constexpr std::uint64_t Bits() const { return bits_; }
  constexpr bool Contains(E member) const { return (bits_ & Bit(member)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TSet& Include(E member) {
    bits_ |= Bit(member);
    return *this;
  }
  constexpr TSet& Exclude(E member) {
    bits_ &= ~Bit(member);
    return *this;
  }
  constexpr TSet operator+(TSet other) const { return FromBits(bits_ | other.bits_); }
  constexpr TSet operator-(TSet other) const { return FromBits(bits_ & ~other.bits_); }
  constexpr TSet operator*(TSet other) const { return FromBits(bits_ & other.bits_); }
  friend constexpr bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }

 private:
  static constexpr std::uint64_t Bit(E member) { return std::uint64_t(1) << static_cast<unsigned>(member); }
  std::uint64_t bits_ = 0;
};

}  // namespace classlib
