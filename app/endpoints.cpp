/*
 * Checks and normalizes base URLs, picks the bases from the defaults and optional overrides, keeps
 * the program-wide current endpoints behind a mutex, and builds the two query URLs by appending
 * percent-encoded pieces to a base.
 */
#include "app/endpoints.h"

#include <mutex>
#include <stdexcept>

#include "platform/net/url_text.h"

namespace app {
namespace {

std::mutex& endpointsMutex() {
  static std::mutex mutex;
  return mutex;
}

Endpoints& endpointsStore() {
  static Endpoints endpoints;
  return endpoints;
}

}  // namespace

std::string normalizeEndpointBase(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else {
    throw std::invalid_argument("not an http:// or https:// URL: " + std::string(url));
  }
  if (rest.empty() || rest.front() == '/') throw std::invalid_argument("URL without a host: " + std::string(url));
  // The scan covers the whole URL: any control byte, blank, '?' or '#' throws, while bytes above
  // 0x7F pass.
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#') {
      throw std::invalid_argument("a base URL takes no blanks, query or fragment: " + std::string(url));
    }
  }
  std::string base(url);
  if (base.back() != '/') base += '/';
  return base;
}

Endpoints resolveEndpoints(const std::optional<std::string>& service, const std::optional<std::string>& albumListBase,
                           const std::optional<std::string>& photoListBase) {
  Endpoints endpoints;
  // Each given text is normalized and may throw before anything is returned.
  if (service) endpoints.albumListBase = endpoints.photoListBase = normalizeEndpointBase(*service);
  if (albumListBase) endpoints.albumListBase = normalizeEndpointBase(*albumListBase);
  if (photoListBase) endpoints.photoListBase = normalizeEndpointBase(*photoListBase);
  return endpoints;
}

// The copy is taken while the lock is held, so a concurrent setCurrentEndpoints is never seen
// half-written.
Endpoints currentEndpoints() {
  std::lock_guard lock(endpointsMutex());
  return endpointsStore();
}

void setCurrentEndpoints(Endpoints endpoints) {
  std::lock_guard lock(endpointsMutex());
  endpointsStore() = std::move(endpoints);
}

std::string albumListUrl(const Endpoints& endpoints, std::string_view account) {
  return endpoints.albumListBase + net::percentEncodePathSegment(account) + "/16";
}

std::string photoListUrl(const Endpoints& endpoints, std::string_view account, std::string_view albumId) {
  return endpoints.photoListBase + "http_staload.cgi?" + net::percentEncodePathSegment(account) + "/" +
         net::percentEncodePathSegment(albumId);
}

}  // namespace app
