// A blocking HTTP client. http:// URLs go over the project's own HTTP/1.1 transport, https://
// ones (and http:// ones that the environment sends through a proxy) over libcurl, loaded the
// first time it is needed; the client follows redirects itself, each on the transport its URL
// needs. Either way the connection to a host is kept alive between requests, so a run of
// downloads from one service pays for one TCP connection instead of one per file. A client is
// not shared between threads: each thread that talks HTTP uses its own (see threadHttpClient()).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace net {

struct HttpOptions {
  // Time allowed for name lookup and the TCP connect.
  std::chrono::milliseconds connectTimeout{15000};
  // A transfer whose rate (averaged over the last few seconds) stays under minBytesPerSecond
  // for this long is abandoned. This covers a server that accepts the request and never
  // answers as well as one that trickles a byte now and then: any real photo service sends
  // far faster than the floor.
  std::chrono::seconds stallTimeout{30};
  long minBytesPerSecond = 1024;
  // Time allowed for a whole request, redirects included, however steadily it moves; zero
  // means no limit.
  std::chrono::milliseconds requestTimeout{std::chrono::minutes(10)};
  // Redirects followed before giving up.
  long maxRedirects = 10;
  // Upper bound for a body kept in memory (documents).
  std::size_t maxBodyBytes = std::size_t(256) << 20;
  // Upper bound for the bytes stored from one downloaded file (a photo).
  std::uint64_t maxFileBytes = std::uint64_t(256) << 20;
  // Sends http:// URLs through libcurl as well, so that tests can hold both transports to the
  // same behaviour.
  bool httpOverLibcurl = false;
};

// What a request asks for as the body's transfer form. A document is asked for compressed (it
// is small, and its size is bounded after unpacking); a file is asked for as it is, and its
// announced length is held to maxFileBytes before a byte of it reaches the sink. Either way a
// body that a server packs unasked (gzip, deflate) is unpacked, bounded by the sink as well,
// and one packed in a way that cannot be unpacked fails: it never reaches the sink packed.
enum class BodyEncoding { Compressed, AsSent };

// What a conditional GET sends of a file fetched before: If-None-Match with its ETag, else
// If-Modified-Since with its Last-Modified; a "304 Not Modified" then ends the transfer
// without a body, as a success. Neither: an ordinary GET.
struct RequestValidators {
  std::string etag;
  std::string lastModified;
  bool empty() const { return etag.empty() && lastModified.empty(); }
};

// The options new requests use unless a caller passes its own. Safe to call from any thread.
HttpOptions defaultHttpOptions();
void setDefaultHttpOptions(const HttpOptions& options);

// What kind of failure ended a request, so that a caller can tell a passing fault of the
// network or the service (worth another attempt) from one that would only repeat itself.
enum class HttpFailure {
  Other,         // none of the kinds below (a URL that cannot be fetched, too many redirects, ...)
  NameLookup,    // the host name could not be resolved
  Refused,       // no connection could be made (refused, unreachable)
  Reset,         // the connection broke before an answer came, or was reset
  TimedOut,      // the connect time-out, the request's time-out or the rate floor ran out
  CutShort,      // the connection ended before the whole body arrived
  Status,        // the server answered with an HTTP error status (status())
  TooLarge,      // the body is over the caller's bound
  EmptyBody,     // a successful answer without a body where one is needed
  WrongContent,  // a successful answer that is not what was asked for (a web page for a photo)
  Stopped,       // the caller's stop flag ended it
};

// Any failed request: no connection, time-out, an HTTP error status, a body cut short, a write
// that the caller's sink refused.
class HttpError : public std::runtime_error {
 public:
  explicit HttpError(const std::string& message, long status = 0, HttpFailure kind = HttpFailure::Other)
      : std::runtime_error(message), status_(status), kind_(kind) {}
  HttpError(const std::string& message, HttpFailure kind) : HttpError(message, 0, kind) {}
  // The HTTP status of the final response, 0 when there was none.
  long status() const { return status_; }
  HttpFailure kind() const { return kind_; }

 private:
  long status_;
  HttpFailure kind_;
};

// What an answer said beside its body, for a caller that acts on it.
struct HttpAnswerInfo {
  long status = 0;
  std::string contentType;  // as sent; empty when none
  // The wait the server asked for before the next request (Retry-After, in seconds or as a
  // date); none when it asked for none, or for a moment already past.
  std::optional<std::chrono::seconds> retryAfter;
  // When the served file last changed (Last-Modified).
  std::optional<std::chrono::system_clock::time_point> lastModified;
  // The validators as sent (ETag, Last-Modified), for a later conditional request; empty when
  // the answer carried none.
  std::string etag;
  std::string lastModifiedText;
};

// The server answered with a status that is not success (nor a redirect followed).
class HttpStatusError : public HttpError {
 public:
  explicit HttpStatusError(long status)
      : HttpError("The server answered with HTTP status " + std::to_string(status), status, HttpFailure::Status) {}
};

// A file's body over the caller's bound: announced so by the server, or so much arrived.
class FileTooLargeError : public HttpError {
 public:
  explicit FileTooLargeError(std::uint64_t limit)
      : HttpError("The file is larger than the limit of " + std::to_string(limit) + " bytes", HttpFailure::TooLarge) {}
};

class HttpClient {
 public:
  // Receives the body in pieces; returning false aborts the transfer.
  using BodySink = std::function<bool(std::string_view)>;

  explicit HttpClient(HttpOptions options = defaultHttpOptions());
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const HttpOptions& options() const { return options_; }
  void setOptions(const HttpOptions& options) { options_ = options; }

  // GETs url (http or https only), following redirects, and hands a 2xx response's body to
  // sink; contentType (when given) gets the answer's Content-Type as sent, empty when none.
  // Throws HttpError on any failure (or what the sink threw); the sink may then have seen part
  // of the body.
  void get(const std::string& url, const BodySink& sink, BodyEncoding encoding = BodyEncoding::Compressed,
           std::string* contentType = nullptr);

  // GETs url and returns the whole body (at most options().maxBodyBytes).
  std::string getString(const std::string& url, std::string* contentType = nullptr);

  // Closes the connections kept open for later requests.
  void closeConnections();

  // While *flag is true (or from when it becomes true) every transfer of this client ends
  // within about a second with an HttpError, stalled ones included; nullptr clears it. The
  // flag must outlive its use here.
  void setStopFlag(const std::atomic<bool>* flag) { stopFlag_ = flag; }

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  HttpOptions options_;
  const std::atomic<bool>* stopFlag_ = nullptr;
};

// The calling thread's own client, made on first use with the default options (refreshed from
// defaultHttpOptions() on every call), kept until the thread ends.
HttpClient& threadHttpClient();
// Closes the connections the calling thread's client keeps open, if it has one.
void closeThreadHttpConnections();

}  // namespace net
