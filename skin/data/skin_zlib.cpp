#include "skin/data/skin_zlib.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace skin {

namespace {

constexpr const char* kCompressionErrorMessage = "error";
constexpr const char* kDecompressionErrorMessage = "compression error";

// Ends a zlib state however the function that owns it leaves.
class DeflateState {
 public:
  DeflateState() {
    if (deflateInit(&z, 9) < 0) throw ECompressionError(kCompressionErrorMessage);
  }
  ~DeflateState() { deflateEnd(&z); }
  DeflateState(const DeflateState&) = delete;
  DeflateState& operator=(const DeflateState&) = delete;
  z_stream z{};
};

class InflateState {
 public:
  InflateState() {
    if (inflateInit(&z) < 0) throw EDecompressionError(kDecompressionErrorMessage);
  }
  ~InflateState() { inflateEnd(&z); }
  InflateState(const InflateState&) = delete;
  InflateState& operator=(const InflateState&) = delete;
  z_stream z{};
};

}  // namespace

void ZlibCompress(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest) {
  DeflateState state;
  z_stream& z = state.z;
  std::array<std::uint8_t, kZlibBlockSize> block{};
  // The whole source is one input; zlib reads it through a non-const pointer it never writes.
  z.next_in = const_cast<Bytef*>(source.data());
  std::size_t remaining = source.size();
  auto feed = [&] {
    if (z.avail_in == 0 && remaining > 0) {
      auto chunk = std::min<std::size_t>(remaining, 1u << 30);
      z.avail_in = uInt(chunk);
      remaining -= chunk;
    }
  };
  z.next_out = block.data();
  z.avail_out = uInt(block.size());
  feed();
  while (z.avail_in > 0) {
    if (deflate(&z, Z_NO_FLUSH) < 0) throw ECompressionError(kCompressionErrorMessage);
    if (z.avail_out == 0) {
      dest.insert(dest.end(), block.begin(), block.end());
      z.next_out = block.data();
      z.avail_out = uInt(block.size());
    }
    feed();
  }
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    result = deflate(&z, Z_FINISH);
    if (result < 0) throw ECompressionError(kCompressionErrorMessage);
    if (z.avail_out == 0 || result == Z_STREAM_END) {
      dest.insert(dest.end(), block.begin(), block.begin() + (block.size() - z.avail_out));
      z.next_out = block.data();
      z.avail_out = uInt(block.size());
    }
  }
}

void ZlibDecompress(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest) {
  InflateState state;
  z_stream& z = state.z;
  std::size_t consumed = 0;
  std::size_t produced = 0;
  for (;;) {
    if (z.avail_in == 0) {
      if (consumed == source.size()) break;  // input exhausted before the end of the stream
      auto chunk = std::min(kZlibBlockSize, source.size() - consumed);
      z.next_in = const_cast<Bytef*>(source.data() + consumed);
      z.avail_in = uInt(chunk);
      consumed += chunk;
    }
    // Each step drains at most one 4096-byte block, straight into the destination's tail.
    const std::size_t start = dest.size();
    if (dest.capacity() < start + kZlibBlockSize) dest.reserve(std::max(2 * dest.capacity(), start + kZlibBlockSize));
    dest.resize(start + kZlibBlockSize);
    z.next_out = dest.data() + start;
    z.avail_out = uInt(kZlibBlockSize);
    int result = inflate(&z, Z_NO_FLUSH);
    const std::size_t got = kZlibBlockSize - z.avail_out;
    dest.resize(start + got);
    if (result < 0 && result != Z_BUF_ERROR) throw EDecompressionError(kDecompressionErrorMessage);
    produced += got;
    if (produced > kMaxInflatedPackageBytes) throw EDecompressionError(kDecompressionErrorMessage);
    if (result == Z_STREAM_END) return;
    if (result == Z_NEED_DICT || (result == Z_BUF_ERROR && z.avail_in > 0)) {
      throw EDecompressionError(kDecompressionErrorMessage);
    }
  }
  // A stream that stops before its end marker (truncated, or no input at all) is corrupt.
  throw EDecompressionError(kDecompressionErrorMessage);
}

}  // namespace skin
