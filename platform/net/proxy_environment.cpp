/*
 * Decides from environment variables whether a request for the URL goes through a proxy. Loopback
 * hosts never do; otherwise a set variable must exist (http_proxy for http, https_proxy then
 * HTTPS_PROXY for https, then all_proxy and ALL_PROXY for either), and neither no_proxy nor
 * NO_PROXY may cover the host.
 */
#include "platform/net/proxy_environment.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/http_text.h"

namespace net {
namespace {

const char* setVariable(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset.
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Whether the no-proxy list (names separated by commas or blanks; "*" for every host; a name
// covers its subdomains, with or without a leading dot) covers host.
bool listCovers(std::string_view list, const std::string& host) {
  while (!list.empty()) {
    const std::size_t end = std::min(list.find_first_of(", \t"), list.size());
    std::string entry = asciiLower(list.substr(0, end));
    // The last entry has no separator after it, so end equals the size and the rest is removed
    // whole; adjacent separators give empty entries, skipped below.
    list.remove_prefix(std::min(end + 1, list.size()));
    if (entry == "*") return true;
    if (entry.starts_with(".")) entry.erase(0, 1);
    if (entry.starts_with("[") && entry.ends_with("]")) entry = entry.substr(1, entry.size() - 2);
    if (entry.empty()) continue;
    // A suffix match needs a dot before it: "example.com" covers "img.example.com" but not
    // "badexample.com".
    if (host == entry || (host.size() > entry.size() && host.ends_with(entry) && host[host.size() - entry.size() - 1] == '.')) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool proxyApplies(const HttpUrl& url) {
  const std::string host = asciiLower(url.host);
  // The host is lowered first, so "LOCALHOST" is caught too; an IPv6 loopback is compared without
  // brackets.
  if (host == "localhost" || host == "127.0.0.1" || host == "::1") return false;
  const char* proxy = url.scheme == "http" ? setVariable("http_proxy") : setVariable("https_proxy");
  if (proxy == nullptr && url.scheme == "https") proxy = setVariable("HTTPS_PROXY");
  if (proxy == nullptr) proxy = setVariable("all_proxy");
  if (proxy == nullptr) proxy = setVariable("ALL_PROXY");
  if (proxy == nullptr) return false;
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* list = setVariable(name); list != nullptr && listCovers(list, host)) return false;
  }
  return true;
}

}  // namespace net
