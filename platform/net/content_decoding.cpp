#include "platform/net/content_decoding.h"

#include "platform/net/http_client.h"
#include "platform/net/http_text.h"

namespace net {
namespace {

// More codings than any server applies on purpose; a longer chain only costs the client work.
constexpr std::size_t kMaxCodings = 5;

}  // namespace

ContentDecoding::ContentDecoding(const std::optional<std::string>& contentEncoding, long status) {
  if (!contentEncoding) return;
  for (const std::string& item : listItems(*contentEncoding)) {
    if (item == "identity") continue;
    if (decoders_.size() == kMaxCodings || !BodyDecoder::handles(item)) {
      throw HttpError("The server sent the body in an encoding that cannot be unpacked: " + *contentEncoding, status,
                      HttpFailure::WrongContent);
    }
    decoders_.push_back(std::make_unique<BodyDecoder>(item));
  }
}

ContentDecoding::~ContentDecoding() = default;

void ContentDecoding::decode(std::string_view piece, const BodyDecoder::Output& out) { pass(piece, 0, out); }

// A piece with the last `layers` codings undone: on through the next unpacker, or out once
// every one is.
void ContentDecoding::pass(std::string_view piece, std::size_t layers, const BodyDecoder::Output& out) {
  if (layers == decoders_.size()) {
    if (!piece.empty()) out(piece);
    return;
  }
  decoders_[decoders_.size() - 1 - layers]->decode(piece, [&](std::string_view unpacked) { pass(unpacked, layers + 1, out); });
}

void ContentDecoding::finish() const {
  for (const auto& decoder : decoders_) decoder->finish();
}

}  // namespace net
