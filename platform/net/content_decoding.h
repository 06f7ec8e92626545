// The Content-Encoding of a successful answer undone, by both transports alike: each coding
// the answer names (gzip, deflate; identity is none) unpacked in turn, last applied first. A
// coding that cannot be unpacked fails the answer with that reason, so that a body is never
// handed on still packed. What the unpacking makes is bounded by the caller's sink (a
// document's or a file's limit), so a small packed answer cannot unpack into a huge one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/body_decoder.h"

namespace net {

class ContentDecoding {
 public:
  // For an answer with this Content-Encoding value (nothing: it has none). Throws HttpError
  // (WrongContent) for a coding that cannot be unpacked, or for more codings than any server
  // applies on purpose.
  ContentDecoding(const std::optional<std::string>& contentEncoding, long status);
  ~ContentDecoding();
  ContentDecoding(const ContentDecoding&) = delete;
  ContentDecoding& operator=(const ContentDecoding&) = delete;

  // Whether the body comes packed (so its announced length is not the length of what it
  // unpacks into).
  bool unpacks() const { return !decoders_.empty(); }

  // Hands piece to out with every coding undone. Throws HttpError for damaged packed data.
  void decode(std::string_view piece, const BodyDecoder::Output& out);

  // The body ended: throws HttpError unless every packed stream ended too.
  void finish() const;

 private:
  void pass(std::string_view piece, std::size_t layers, const BodyDecoder::Output& out);

  std::vector<std::unique_ptr<BodyDecoder>> decoders_;  // in the order the codings were applied
};

}  // namespace net
