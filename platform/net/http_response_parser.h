// Reads an HTTP/1.x response as it arrives, in pieces of any size: the status line and headers,
// then the body framed by Content-Length, by chunks, or by the end of the connection. It does
// no input or output of its own, so the plain transport and the tests feed it alike. Interim
// answers (1xx) are skipped; a 204 or 304 answer has no body. Anything that is not a response
// it can read safely (a bad status line, an over-long header line or block, conflicting
// lengths, a broken chunk) ends in an HttpError that says what was wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/http_client.h"

namespace net {

struct HttpResponseHead {
  int versionMinor = 1;  // HTTP/1.0 or HTTP/1.1
  long status = 0;
  // Header fields in the order received, names lower-cased, values without surrounding blanks.
  std::vector<std::pair<std::string, std::string>> fields;

  // The value of the named (lower-case) field, its repeats joined by ", "; nothing when absent.
  std::optional<std::string> field(std::string_view name) const;
};

class HttpResponseParser {
 public:
  // Longest header line, and most bytes of the header blocks of one request (its interim
  // answers and its final one together), that are read.
  static constexpr std::size_t kMaxLineBytes = 16 * 1024;
  static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
  // The failures of a head over those bounds, worded alike by every transport.
  static HttpError lineTooLong();
  static HttpError headTooLong();

  using BodyPiece = std::function<void(std::string_view)>;

  // Takes the next bytes of the connection. Body bytes go to body as soon as they are known to
  // be body. Returns how many bytes of input belong to this response: fewer than given only
  // once the response is complete. Throws HttpError when the input is no valid response.
  std::size_t feed(std::string_view input, const BodyPiece& body);

  // The connection has ended (nothing more will come): completes a body that runs to the end of
  // the connection; throws HttpError when the response is incomplete.
  void finishAtEnd();

  // Whether the final (non-interim) head is read, and the head itself.
  bool headComplete() const { return state_ > State::Head; }
  const HttpResponseHead& head() const { return head_; }
  // Whether the whole response is read.
  bool complete() const { return state_ == State::Done; }
  // Whether any byte of a response has arrived.
  bool started() const { return started_; }
  // The body length the server announced (Content-Length), when it did.
  std::optional<std::uint64_t> announcedLength() const { return announced_; }
  // Whether the connection may carry another request after this response.
  bool keepsConnection() const { return keepAlive_; }

 private:
  enum class State { Head, Sized, ChunkSize, ChunkData, ChunkDataEnd, Trailer, ToEnd, Done };

  // Takes one complete line (without its line break) in the given state.
  void takeHeadLine(std::string_view line);
  void takeChunkSizeLine(std::string_view line);
  void takeTrailerLine(std::string_view line);
  void startBody();
  // Gathers input into line_ up to a line break; true with the line complete in line_.
  bool gatherLine(std::string_view& input, std::size_t& used);

  State state_ = State::Head;
  HttpResponseHead head_;
  bool statusSeen_ = false;
  bool started_ = false;
  bool keepAlive_ = false;
  std::string line_;
  std::size_t headBytes_ = 0;
  std::optional<std::uint64_t> announced_;
  std::uint64_t remaining_ = 0;  // of the sized body or of the current chunk
};

}  // namespace net
