// The parts of an http or https URL that a request needs, and the resolution of a redirect's
// Location against the URL it answered.
#pragma once

#include <string>
#include <string_view>

namespace net {

struct HttpUrl {
  std::string scheme;  // "http" or "https", lower-case
  std::string host;    // a name, an IPv4 address, or an IPv6 address without its brackets
  int port = 0;        // the one named, else the scheme's own
  std::string target;  // path and query as sent in the request line, never empty
  bool hasUserInfo = false;

  // "scheme://host[:port]" as a base for locations, the port left out when it is the scheme's own.
  std::string origin() const;
  // The Host header's value: the host (IPv6 in brackets) and a port that is not the scheme's own.
  std::string hostField() const;
};

// Reads url; one without "scheme://" is taken for http, as browsers and curl do. The fragment is
// dropped, and characters a request line cannot carry are escaped. Throws HttpError for another
// scheme and for a URL without a usable host or port.
HttpUrl parseHttpUrl(std::string_view url);

// The URL a redirect from base to location leads to: location may be absolute, without a
// scheme ("//host/path"), absolute on the host ("/path"), a query ("?q") or relative to base's
// folder ("photo.jpg", "../a/photo.jpg").
std::string resolveLocation(const HttpUrl& base, std::string_view location);

}  // namespace net
