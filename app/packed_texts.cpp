#include "app/packed_texts.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace app {
namespace {

// Large enough that the blocks are few, small enough that one released block is a small part
// of a long list.
constexpr std::size_t kBlockBytes = std::size_t(64) << 10;

}  // namespace

void PackedTexts::Add(std::string_view text) {
  if (text.size() > UINT32_MAX) throw std::length_error("A text is too long to keep");
  const auto length = std::uint32_t(text.size());
  const std::size_t needed = sizeof length + text.size();
  // A text never spans two blocks; one longer than a block has a block of its own.
  if (blocks_.empty() || (blocks_.back().size() + needed > kBlockBytes && !blocks_.back().empty())) {
    blocks_.emplace_back().reserve(needed > kBlockBytes ? needed : kBlockBytes);
  }
  std::string& block = blocks_.back();
  char bytes[sizeof length];
  std::memcpy(bytes, &length, sizeof length);
  block.append(bytes, sizeof length);
  block.append(text);
}

std::string PackedTexts::Take() {
  const std::string& block = blocks_.front();
  std::uint32_t length = 0;
  std::memcpy(&length, block.data() + readOffset_, sizeof length);
  std::string text = block.substr(readOffset_ + sizeof length, length);
  readOffset_ += sizeof length + length;
  if (readOffset_ == block.size()) {
    blocks_.pop_front();
    readOffset_ = 0;
  }
  return text;
}

}  // namespace app
