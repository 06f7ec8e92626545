#include "platform/net/http_client.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/net/http_hop.h"
#include "platform/net/http_transfer.h"
#include "platform/net/http_url.h"
#include "platform/net/plain_http_transport.h"
#include "platform/net/proxy_environment.h"
#include "platform/system/thread_owned.h"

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

bool isSuccess(long status) { return status >= 200 && status < 300; }

std::string timedOut(const HttpOptions& options) {
  return "The request timed out after " + std::to_string(options.requestTimeout.count()) + " ms";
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
  PlainHttpTransport plain;
  TransferState curlState;  // its handle made when a request first needs libcurl
  const HttpHop* hop = nullptr;  // of the request under way
  bool onCurl = false;           // whether its current hop runs on libcurl

  ~Handle() { closeCurl(); }

  void closeCurl() {
    if (curlState.curl) curlLibrary().easy_cleanup(curlState.curl);
    curlState.curl = nullptr;
  }

  // The body length the server of the hop under way announced.
  std::optional<std::uint64_t> announcedLength() const {
    if (onCurl) return curlState.announcedLength >= 0 ? std::optional<std::uint64_t>(curlState.announcedLength) : std::nullopt;
    return hop ? hop->announcedLength : std::nullopt;
  }

  HttpHopAnswer curlHop(const std::string& url, const HttpOptions& options, HttpHop& request) {
    if (!curlState.curl) curlState.curl = curlLibrary().easy_init();
    if (!curlState.curl) throw HttpError("HTTP library could not make a connection handle");
    HttpOptions hopOptions = options;
    if (request.deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*request.deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) throw HttpError(timedOut(options), HttpFailure::TimedOut);
      hopOptions.requestTimeout = left;
    }
    curlState.sink = request.sink;
    prepareTransfer(curlState, url, hopOptions, request.encoding, request.stop, false);
    onCurl = true;
    const CURLcode code = curlLibrary().easy_perform(curlState.curl);
    onCurl = false;
    curlState.sink = nullptr;
    long status = 0;
    curlLibrary().easy_getinfo(curlState.curl, CURLINFO_RESPONSE_CODE, &status);
    const char* contentType = nullptr;
    curlLibrary().easy_getinfo(curlState.curl, CURLINFO_CONTENT_TYPE, &contentType);
    request.contentType = contentType != nullptr ? contentType : "";
    if (code == CURLE_OK && isRedirectStatus(status)) {
      if (std::string target = redirectTarget(curlState); !target.empty()) return {status, std::move(target)};
    }
    if (std::exception_ptr failure = transferOutcome(curlState, code)) std::rethrow_exception(failure);
    return {status, {}};
  }
};

HttpClient::HttpClient(HttpOptions options) : handle_(std::make_unique<Handle>()), options_(options) {}

HttpClient::~HttpClient() = default;

void HttpClient::get(const std::string& url, const BodySink& sink, BodyEncoding encoding, std::string* contentType) {
  HttpHop hop;
  hop.sink = &sink;
  hop.encoding = encoding;
  hop.options = &options_;
  hop.stop = stopFlag_;
  if (options_.requestTimeout.count() > 0) hop.deadline = std::chrono::steady_clock::now() + options_.requestTimeout;
  handle_->hop = &hop;
  struct Finished {
    Handle& handle;
    ~Finished() { handle.hop = nullptr; }
  } finished{*handle_};

  std::string current = url;
  for (long redirects = 0;; ++redirects) {
    const HttpUrl parsed = parseHttpUrl(current);
    hop.announcedLength.reset();
    const bool plain =
        parsed.scheme == "http" && !options_.httpOverLibcurl && !parsed.hasUserInfo && !proxyApplies(parsed);
    const HttpHopAnswer answer = plain ? handle_->plain.get(parsed, hop) : handle_->curlHop(current, options_, hop);
    if (isRedirectStatus(answer.status) && !answer.location.empty()) {
      if (redirects >= options_.maxRedirects) {
        throw HttpError("The server redirected more than " + std::to_string(options_.maxRedirects) + " times",
                        answer.status);
      }
      current = resolveLocation(parsed, answer.location);
      continue;
    }
    if (!isSuccess(answer.status)) {
      throw HttpStatusError(answer.status);
    }
    if (contentType) *contentType = std::move(hop.contentType);
    return;
  }
}

std::string HttpClient::getString(const std::string& url, std::string* contentType) {
  // The body grows in blocks, never by copying what it holds into a larger buffer: a body that
  // runs into the limit (say, a small packed answer that unpacks without end) then takes the
  // limit, not the limit and the half of it that a doubling string would hold while it grows.
  // When the server says how long the body is, the first block has room for all of it.
  constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
  std::vector<std::string> blocks;
  std::size_t size = 0;
  const std::size_t limit = options_.maxBodyBytes;
  bool tooLarge = false;
  try {
    get(url, [&](std::string_view piece) {
      if (piece.size() > limit - size) {
        tooLarge = true;
        return false;
      }
      size += piece.size();
      while (!piece.empty()) {
        if (blocks.empty() || blocks.back().size() == blocks.back().capacity()) {
          std::size_t room = kBlockBytes;
          if (const std::optional<std::uint64_t> length = handle_->announcedLength(); blocks.empty() && length) {
            room = std::size_t(std::min<std::uint64_t>(limit, std::max<std::uint64_t>(*length, 1)));
          }
          blocks.emplace_back().reserve(room);
        }
        std::string& block = blocks.back();
        const std::size_t take = std::min(piece.size(), block.capacity() - block.size());
        block.append(piece.substr(0, take));
        piece.remove_prefix(take);
      }
      return true;
    }, BodyEncoding::Compressed, contentType);
  } catch (const HttpError&) {
    if (tooLarge) throw HttpError("The document is larger than " + std::to_string(limit) + " bytes");
    throw;
  }
  if (blocks.size() == 1) return std::move(blocks.front());
  // Each block is let go as soon as it is copied, so that the body is held about once.
  std::string body;
  body.reserve(size);
  for (std::string& block : blocks) {
    body.append(block);
    std::string().swap(block);
  }
  return body;
}

void HttpClient::closeConnections() {
  handle_->plain.close();
  handle_->closeCurl();
}

namespace {
// Each thread's client, destroyed (its connections closed) when the thread ends.
sys::ThreadOwned<HttpClient>& threadClients() {
  static sys::ThreadOwned<HttpClient> clients;
  return clients;
}
}  // namespace

HttpClient& threadHttpClient() {
  HttpClient& client = threadClients().get();
  client.setOptions(defaultHttpOptions());
  return client;
}

void closeThreadHttpConnections() {
  if (HttpClient* client = threadClients().find()) client->closeConnections();
}

}  // namespace net
