// zlib streams of skin packages, moved in 4096-byte blocks.
#pragma once

#include <cstddef>
#include <cstdint>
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
// A package never inflates beyond this; a stream that tries is treated as corrupt.
inline constexpr std::size_t kMaxInflatedPackageBytes = std::size_t(512) << 20;

// Deflates the whole source at level 9 into a zlib stream appended to dest; output leaves the
// deflater in full 4096-byte blocks and one last partial block. Throws ECompressionError.
void ZlibCompress(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest);

// Inflates one zlib stream from the start of source, feeding input and draining output in
// blocks of up to 4096 bytes, and appends the result to dest. Bytes after the end of the stream
// are ignored. A corrupt stream, or one that ends before its end marker, throws
// EDecompressionError.
void ZlibDecompress(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest);

}  // namespace skin
