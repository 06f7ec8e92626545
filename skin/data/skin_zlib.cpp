#include "skin/data/skin_zlib.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>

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

void InflatedBytes::reserveMore(std::size_t more) {
  if (capacity_ - size_ >= more) return;
  // Doubling, but never far past the largest package (a hostile stream stops at the bound).
  const std::size_t doubled = std::min(std::max<std::size_t>(2 * capacity_, 64 * 1024), kMaxInflatedPackageBytes + 1);
  const std::size_t wanted = std::max(size_ + more, doubled);
  auto* grown = static_cast<std::uint8_t*>(std::realloc(data_.get(), wanted));
  if (grown == nullptr) throw std::bad_alloc();
  data_.release();
  data_.reset(grown);
  capacity_ = wanted;
}

void ZlibDecompress(std::span<const std::uint8_t> source, InflatedBytes& dest) {
  ZlibDecompressUntil(source, dest, {});
}

void ZlibDecompressUntil(std::span<const std::uint8_t> source, InflatedBytes& dest,
                         const std::function<bool(std::span<const std::uint8_t>)>& enough) {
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
    // Output goes straight into the free room after the bytes so far, as much as there is
    // (the inflater keeps a copy of what it writes in each call's last 32 KB only).
    dest.reserveMore(kZlibBlockSize);
    const std::size_t room = std::min(dest.capacity_ - dest.size_, kMaxInflatedPackageBytes + 1 - produced);
    z.next_out = dest.end();
    z.avail_out = uInt(room);
    int result = inflate(&z, Z_NO_FLUSH);
    const std::size_t got = room - z.avail_out;
    dest.size_ += got;
    if (result < 0 && result != Z_BUF_ERROR) throw EDecompressionError(kDecompressionErrorMessage);
    produced += got;
    if (produced > kMaxInflatedPackageBytes) throw EDecompressionError(kDecompressionErrorMessage);
    if (result == Z_STREAM_END) return;
    if (got > 0 && enough && enough(dest.bytes())) return;
    if (result == Z_NEED_DICT || (result == Z_BUF_ERROR && z.avail_in > 0)) {
      throw EDecompressionError(kDecompressionErrorMessage);
    }
  }
  // A stream that stops before its end marker (truncated, or no input at all) is corrupt.
  throw EDecompressionError(kDecompressionErrorMessage);
}

void ZlibDecompress(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest) {
  InflatedBytes inflated;
  ZlibDecompress(source, inflated);
  dest.insert(dest.end(), inflated.bytes().begin(), inflated.bytes().end());
}

}  // namespace skin
