// One GET on a libcurl handle: the handle set up with the request's options, the body handed to
// the caller's sink, and the outcome turned into an HttpError. Shared by the blocking client
// (for https, and for http through a proxy) and the parallel one.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/content_decoding.h"
#include "platform/net/curl_library.h"
#include "platform/net/http_client.h"

namespace net {

// State of one transfer, reached from libcurl's callbacks. Lives as long as the transfer runs.
struct TransferState {
  CURL* curl = nullptr;
  const HttpClient::BodySink* sink = nullptr;
  std::optional<long> status;  // known from the first body byte on
  curl_off_t announcedLength = -1;  // Content-Length, known from the first body byte on
  // For a file (BodyEncoding::AsSent), which libcurl hands over as it came: the limit its
  // announced length is held to, and the unpacking of a coding the server applied unasked,
  // set up from the first body byte on.
  bool asSent = false;
  std::uint64_t fileLimit = 0;
  std::unique_ptr<ContentDecoding> decoding;
  // The header bytes of the answers to the request under way (interim answers included),
  // held to the bounds of the plain transport; whether the latest answer is an interim one.
  std::size_t headBytes = 0;
  bool interimAnswer = false;
  bool headComplete = false;  // the final answer's head has arrived
  bool sinkRefused = false;
  std::exception_ptr sinkError;  // what a callback threw: an exception must not cross libcurl's C frames
  char errorText[CURL_ERROR_SIZE] = {};
  // The request's own header lines (a conditional GET's validator), kept while it runs.
  struct HeaderLinesFree {
    void operator()(curl_slist* lines) const;
  };
  std::unique_ptr<curl_slist, HeaderLinesFree> headerLines;
  bool conditional = false;  // a 304 answer is the request's success
};

// Sets curl up to GET url into state (which must stay where it is until the transfer ends).
// While *stop is true (stop may be nullptr) the transfer ends within about a second. Without
// followRedirects a redirect ends the transfer, its target left for redirectTarget(). With
// validators that are not empty, the GET is a conditional one.
void prepareTransfer(TransferState& state, const std::string& url, const HttpOptions& options, BodyEncoding encoding,
                     const std::atomic<bool>* stop, bool followRedirects = true,
                     const RequestValidators& validators = {});

// The URL the ended transfer's redirect names (resolved against its URL); empty when none.
std::string redirectTarget(const TransferState& state);

// The status and headers of the ended transfer's final answer that a caller may act on.
HttpAnswerInfo answerInfo(const TransferState& state);

// The outcome of the ended transfer: nothing for a 2xx response whose body the sink took (or
// a 304 to a conditional request), otherwise what the sink threw or an HttpError.
std::exception_ptr transferOutcome(const TransferState& state, CURLcode code);

}  // namespace net
