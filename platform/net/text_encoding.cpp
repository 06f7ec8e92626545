#include "platform/net/text_encoding.h"

#include "platform/system/text_decoder.h"

namespace net {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string toUtf8Lossy(std::string_view bytes, const std::string& encoding) {
  std::unique_ptr<sys::TextDecoder> decoder = sys::TextDecoder::open(encoding);
  if (!decoder) decoder = sys::TextDecoder::open("UTF-8");
  if (!decoder) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  while (!bytes.empty()) {
    const sys::TextDecoder::Step step = decoder->decode(bytes, out);
    bytes.remove_prefix(step.consumed);
    if (bytes.empty()) break;
    // An invalid sequence, or one the text ends in the middle of: mark it and go on after its
    // first byte.
    out.append(kReplacement);
    bytes.remove_prefix(1);
    decoder->reset();
  }
  return out;
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t position = 0;
  for (std::size_t characters = 0; position < text.size() && characters < count; ++characters) {
    ++position;
    while (position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80) ++position;
  }
  return text.substr(0, position);
}

}  // namespace net
