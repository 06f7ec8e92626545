#include "platform/net/plain_http_transport.h"

#include <functional>

#include "platform/net/content_decoding.h"
#include "platform/net/http_response_parser.h"
#include "platform/system/scope_exit.h"

namespace net {
namespace {

// A photo of a few dozen kilobytes that is waiting whole in the socket is taken in one read
// and handed over in one piece.
constexpr std::size_t kReadBytes = 128 * 1024;

bool isSuccess(long status) { return status >= 200 && status < 300; }

std::string requestText(const HttpUrl& url, BodyEncoding encoding) {
  std::string request = "GET " + url.target + " HTTP/1.1\r\nHost: " + url.hostField() +
                        "\r\nUser-Agent: albumora/0.1\r\nAccept: */*\r\n";
  // gzip and deflate are what every server offers and cost a server little to produce; a file
  // asks for nothing, so that it comes as it is (what a server packs unasked is unpacked).
  if (encoding == BodyEncoding::Compressed) request += "Accept-Encoding: gzip, deflate\r\n";
  return request + "\r\n";
}

}  // namespace

PlainHttpTransport::PlainHttpTransport() : buffer_(kReadBytes) {}
PlainHttpTransport::~PlainHttpTransport() = default;

void PlainHttpTransport::close() {
  connection_.reset();
  peer_.clear();
}

HttpHopAnswer PlainHttpTransport::get(const HttpUrl& url, HttpHop& hop) {
  TransferWatch watch(*hop.options, hop.deadline, hop.stop);
  const std::string peer = url.host + " " + std::to_string(url.port);
  if (connection_ && (peer_ != peer || !connection_->idle())) close();
  bool reused = connection_ != nullptr;
  for (;;) {
    // A failed exchange may leave the connection anywhere in an answer: it goes.
    sys::ScopeExit closeOnFailure([this] { close(); });
    try {
      if (!connection_) {
        connection_ = std::make_unique<TcpConnection>(url.host, url.port, hop.options->connectTimeout, watch);
        peer_ = peer;
      }
      HttpHopAnswer answer = exchange(url, hop, watch);
      closeOnFailure.dismiss();
      return answer;
    } catch (const ConnectionLost& lost) {
      // A kept connection the server gave up on while it was idle: once more, on a new one.
      if (!reused) throw HttpError(lost.what(), lost.status(), lost.kind());
      reused = false;
    }
  }
}

HttpHopAnswer PlainHttpTransport::exchange(const HttpUrl& url, HttpHop& hop, TransferWatch& watch) {
  connection_->sendAll(requestText(url, hop.encoding), watch);
  HttpResponseParser parser;
  std::unique_ptr<ContentDecoding> decoding;
  bool bodyStarted = false;
  bool delivering = false;
  long status = 0;
  const auto deliver = [&](std::string_view piece) {
    if (!(*hop.sink)(piece)) throw HttpError("The download could not be stored", status);
  };
  const auto onBody = [&](std::string_view piece) {
    if (!bodyStarted) {
      bodyStarted = true;
      status = parser.head().status;
      delivering = isSuccess(status);
      hop.announcedLength = parser.announcedLength();
      if (delivering) {
        decoding = std::make_unique<ContentDecoding>(parser.head().field("content-encoding"), status);
        // A file announced over its bound fails before a byte of it is stored.
        if (hop.encoding == BodyEncoding::AsSent && !decoding->unpacks() && hop.announcedLength &&
            *hop.announcedLength > hop.options->maxFileBytes) {
          throw FileTooLargeError(hop.options->maxFileBytes);
        }
      }
    }
    // The body of an error answer is read and dropped, so that the connection stays usable.
    if (delivering) decoding->decode(piece, deliver);
  };
  bool leftOver = false;
  while (!parser.complete()) {
    std::size_t got = 0;
    try {
      got = connection_->receive(buffer_.data(), buffer_.size(), watch);
    } catch (const ConnectionLost& lost) {
      // Part of the answer is gone already: sending the request again could not mend it.
      if (parser.started()) throw HttpError(lost.what(), lost.status(), lost.kind());
      throw;
    }
    if (got == 0) {
      if (!parser.started()) throw ConnectionLost("The server closed the connection without answering", HttpFailure::Reset);
      parser.finishAtEnd();
      break;
    }
    leftOver = parser.feed(std::string_view(buffer_.data(), got), onBody) < got;
  }
  if (decoding) decoding->finish();
  // Bytes after the answer were never asked for: the connection is not trusted further.
  if (!parser.keepsConnection() || leftOver) close();
  hop.contentType = parser.head().field("content-type").value_or("");
  HttpHopAnswer answer;
  answer.status = parser.head().status;
  if (isRedirectStatus(answer.status)) answer.location = parser.head().field("location").value_or("");
  return answer;
}

}  // namespace net
