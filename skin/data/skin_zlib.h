// zlib streams of skin packages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace skin {

class EZlibError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Raised with the message "error".
class ECompressionError : public EZlibError {
 public:
  using EZlibError::EZlibError;
};
// Raised with the message "compression error".
class EDecompressionError : public EZlibError {
 public:
  using EZlibError::EZlibError;
};

inline constexpr std::size_t kZlibBlockSize = 4096;
// A package never inflates beyond this; a stream that tries is treated as corrupt. A package
// within the pixel budget (skin_budget.h) holds at most some 110 MiB: its 1x pictures and
// native art at 24 bits per pixel, and a description.
inline constexpr std::size_t kMaxInflatedPackageBytes = std::size_t(128) << 20;

// Deflates the whole source at level 9 into a zlib stream appended to dest; output leaves the
// deflater in full 4096-byte blocks and one last partial block. Throws ECompressionError.
void ZlibCompress(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest);

// Bytes inflated from a stream. Their memory grows in place (a large block is remapped by the
// allocator, not copied), so inflating a package of a megabyte neither copies it on each
// doubling nor clears memory the inflater then writes.
class InflatedBytes {
 public:
  std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }

 private:
  friend void ZlibDecompressUntil(std::span<const std::uint8_t> source, InflatedBytes& dest,
                                  const std::function<bool(std::span<const std::uint8_t>)>& enough);
  struct Free {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
  };
  // Room for at least `more` bytes after the current ones; throws std::bad_alloc.
  void reserveMore(std::size_t more);
  std::uint8_t* end() { return data_.get() + size_; }

  std::unique_ptr<std::uint8_t, Free> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Inflates one zlib stream from the start of source (fed to the inflater in blocks of 4096
// bytes) and appends the result to dest. Bytes after the end of the stream are ignored. A
// corrupt stream, one that ends before its end marker, or one inflating beyond
// kMaxInflatedPackageBytes throws EDecompressionError.
void ZlibDecompress(std::span<const std::uint8_t> source, InflatedBytes& dest);
void ZlibDecompress(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest);
// The same, stopping as soon as enough(the bytes so far) says they suffice (asked after each
// step of the inflater that produced bytes): the rest of the stream is neither inflated nor
// checked. A stream that ends first is inflated whole, as ZlibDecompress does.
void ZlibDecompressUntil(std::span<const std::uint8_t> source, InflatedBytes& dest,
                         const std::function<bool(std::span<const std::uint8_t>)>& enough);

}  // namespace skin
