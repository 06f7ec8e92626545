#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>

namespace net {
namespace {

std::mutex& defaultsMutex() {
  static std::mutex mutex;
  return mutex;
}

HttpOptions& defaultsStorage() {
  static HttpOptions options;
  return options;
}

// libcurl's global set-up is not thread-safe and must run once before any handle exists.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw HttpError("HTTP library could not start");
  });
}

// State of one transfer, reached from libcurl's write callback.
struct Transfer {
  CURL* curl = nullptr;
  const HttpClient::BodySink* sink = nullptr;
  std::optional<long> status;  // known from the first body byte on
  bool sinkRefused = false;
  std::exception_ptr sinkError;  // an exception must not cross libcurl's C frames
};

bool isSuccess(long status) { return status >= 200 && status < 300; }

// libcurl asks during every transfer, at least once a second even when nothing moves.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* stop = static_cast<const std::atomic<bool>*>(user);
  return stop != nullptr && stop->load() ? 1 : 0;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (!transfer.status) {
    long status = 0;
    curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.status = status;
  }
  // The body of an error response is read and dropped, so that the connection stays usable.
  if (!isSuccess(*transfer.status)) return bytes;
  try {
    if ((*transfer.sink)(std::string_view(data, bytes))) return bytes;
  } catch (...) {
    transfer.sinkError = std::current_exception();
  }
  transfer.sinkRefused = true;
  return CURL_WRITEFUNC_ERROR;
}

}  // namespace

HttpOptions defaultHttpOptions() {
  std::lock_guard lock(defaultsMutex());
  return defaultsStorage();
}

void setDefaultHttpOptions(const HttpOptions& options) {
  std::lock_guard lock(defaultsMutex());
  defaultsStorage() = options;
}

struct HttpClient::Handle {
  CURL* curl = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  ~Handle() {
    if (curl) curl_easy_cleanup(curl);
  }
};

HttpClient::HttpClient(HttpOptions options) : handle_(std::make_unique<Handle>()), options_(options) {
  initCurlOnce();
  handle_->curl = curl_easy_init();
  if (!handle_->curl) throw HttpError("HTTP library could not make a connection handle");
}

HttpClient::~HttpClient() = default;

void HttpClient::get(const std::string& url, const BodySink& sink, BodyEncoding encoding) {
  CURL* curl = handle_->curl;
  Transfer transfer;
  transfer.curl = curl;
  transfer.sink = &sink;
  handle_->errorText[0] = '\0';

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // Only web URLs: a document from the service must not make us read local files or talk
  // other protocols, neither directly nor through a redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, options_.minBytesPerSecond));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.stallTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.requestTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (encoding == BodyEncoding::Compressed) {
    // gzip and deflate are what every server offers and cost a server little to produce;
    // asking for brotli too can make a server spend more time compressing a list than
    // sending it.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 1L);
  } else {
    // Nothing asked for, and whatever a server sends anyway is kept as it came.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, static_cast<const char*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  }
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "albumora/0.1");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, handle_->errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, stopFlag_ != nullptr ? 0L : 1L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stopFlag_);

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (transfer.sinkError) std::rethrow_exception(transfer.sinkError);
  if (transfer.sinkRefused) throw HttpError("The download could not be stored", status);
  if (code == CURLE_ABORTED_BY_CALLBACK) throw HttpError("The transfer was stopped", status);
  if (code != CURLE_OK) {
    std::string reason = handle_->errorText[0] ? handle_->errorText : curl_easy_strerror(code);
    throw HttpError(reason, status);
  }
  if (!isSuccess(status)) {
    throw HttpError("The server answered with HTTP status " + std::to_string(status), status);
  }
}

std::string HttpClient::getString(const std::string& url) {
  std::string body;
  const std::size_t limit = options_.maxBodyBytes;
  bool tooLarge = false;
  try {
    get(url, [&](std::string_view piece) {
      if (piece.size() > limit - body.size()) {
        tooLarge = true;
        return false;
      }
      body.append(piece);
      return true;
    });
  } catch (const HttpError&) {
    if (tooLarge) throw HttpError("The document is larger than " + std::to_string(limit) + " bytes");
    throw;
  }
  return body;
}

void HttpClient::closeConnections() {
  CURL* fresh = curl_easy_init();
  if (!fresh) throw HttpError("HTTP library could not make a connection handle");
  curl_easy_cleanup(handle_->curl);
  handle_->curl = fresh;
}

namespace {
thread_local std::unique_ptr<HttpClient> threadClient;
}  // namespace

HttpClient& threadHttpClient() {
  if (!threadClient) threadClient = std::make_unique<HttpClient>();
  threadClient->setOptions(defaultHttpOptions());
  return *threadClient;
}

void closeThreadHttpConnections() {
  if (threadClient) threadClient->closeConnections();
}

}  // namespace net
