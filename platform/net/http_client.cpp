#include "platform/net/http_client.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "platform/net/http_transfer.h"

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
  TransferState state;
  ~Handle() {
    if (state.curl) curlLibrary().easy_cleanup(state.curl);
  }
};

HttpClient::HttpClient(HttpOptions options) : handle_(std::make_unique<Handle>()), options_(options) {
  handle_->state.curl = curlLibrary().easy_init();
  if (!handle_->state.curl) throw HttpError("HTTP library could not make a connection handle");
}

HttpClient::~HttpClient() = default;

void HttpClient::get(const std::string& url, const BodySink& sink, BodyEncoding encoding) {
  TransferState& state = handle_->state;
  state.sink = &sink;
  prepareTransfer(state, url, options_, encoding, stopFlag_);
  const CURLcode code = curlLibrary().easy_perform(state.curl);
  state.sink = nullptr;
  if (std::exception_ptr failure = transferOutcome(state, code)) std::rethrow_exception(failure);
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
      // Room for the whole body at once when the server says how long it is: a large document
      // is then neither copied as it grows nor held twice while it does.
      if (body.empty()) {
        curl_off_t length = -1;
        if (curlLibrary().easy_getinfo(handle_->state.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
          body.reserve(std::min(limit, static_cast<std::size_t>(length)));
        }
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
  const CurlLibrary& curl = curlLibrary();
  CURL* fresh = curl.easy_init();
  if (!fresh) throw HttpError("HTTP library could not make a connection handle");
  curl.easy_cleanup(handle_->state.curl);
  handle_->state.curl = fresh;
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
