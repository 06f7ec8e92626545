/*
 * Turns a URL into the scheme, host, port and request target a GET needs, and builds URLs back
 * from those parts. parseHttpUrl splits off the scheme, which schemeOf checks, then the authority,
 * checks host and port, and escapes the target; each rejection goes through badUrl as an
 * HttpError. resolveLocation uses schemeOf to spot absolute locations, the parsed base's origin
 * and target for the rest, and withoutDotSteps to flatten a relative path.
 */
#include "platform/net/http_url.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/net/http_text.h"
#include "platform/net/url_text.h"

namespace net {
namespace {

[[noreturn]] void badUrl(std::string_view url, const std::string& why) {
  throw HttpError("The URL " + std::string(url) + " cannot be fetched: " + why);
}

int defaultPort(std::string_view scheme) { return scheme == "https" ? 443 : 80; }

// The scheme in front of ':' when text starts with one (RFC 3986: a letter, then letters,
// digits, '+', '-', '.'); empty otherwise.
std::string_view schemeOf(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Only the text before the first colon is tested, so "a b:c" yields nothing and "x1+y:z" yields
  // "x1+y".
  if (colon == std::string_view::npos || colon == 0 || std::isalpha(static_cast<unsigned char>(text[0])) == 0) return {};
  const std::string_view scheme = text.substr(0, colon);
  const bool valid = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
  });
  return valid ? scheme : std::string_view();
}

bool isHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_'; }

// A path with its "." and ".." steps taken out, as a server would read it.
std::string withoutDotSteps(std::string_view path) {
  // path must start with '/'; each step between slashes is read, an empty one included, so "/a/"
  // keeps its trailing slash as an empty last step.
  std::vector<std::string_view> steps;
  bool endsInFolder = false;
  std::size_t start = 1;  // after the leading '/'
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view step = path.substr(start, slash - start);
    // Only a last step of "." or ".." leaves endsInFolder set: "/a/b/.." gives "/a/" rather than
    // "/a".
    endsInFolder = step == "." || step == "..";
    if (step == "..") {
      // A ".." above the root is dropped: "/../x" gives "/x".
      if (!steps.empty()) steps.pop_back();
    } else if (step != ".") {
      steps.push_back(step);
    }
    start = slash + 1;
  }
  std::string out;
  for (const std::string_view step : steps) out.append("/").append(step);
  // A path whose steps all cancel, as "/a/..", comes out as "/".
  if (out.empty() || endsInFolder) out += "/";
  return out;
}

}  // namespace

std::string HttpUrl::origin() const {
  return scheme + "://" + hostField();
}

std::string HttpUrl::hostField() const {
  std::string field;
  // A host holding ':' is taken for IPv6 and bracketed; http on 8080 gives "host:8080", https on
  // 443 just "host".
  if (host.find(':') != std::string::npos) {
    field.append("[").append(host).append("]");
  } else {
    field = host;
  }
  if (port != defaultPort(scheme)) field.append(":").append(std::to_string(port));
  return field;
}

HttpUrl parseHttpUrl(std::string_view url) {
  HttpUrl parsed;
  std::string_view rest = url;
  const std::size_t separator = url.find("://");
  if (separator != std::string_view::npos && schemeOf(url).size() == separator) {
    parsed.scheme = asciiLower(url.substr(0, separator));
    rest.remove_prefix(separator + 3);
  } else {
    parsed.scheme = "http";
  }
  if (parsed.scheme != "http" && parsed.scheme != "https") badUrl(url, "only http and https are fetched");

  // The authority ends at the first '/', '?' or '#', so "h#f" and "h?q" both give host "h".
  const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target = rest.substr(authorityEnd);
  target = target.substr(0, target.find('#'));
  // The last '@' ends the user info, which is only flagged, never kept.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    parsed.hasUserInfo = true;
    authority.remove_prefix(at + 1);
  }
  std::string_view portText;
  if (authority.starts_with("[")) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) badUrl(url, "an unclosed IPv6 address");
    parsed.host = authority.substr(1, close - 1);
    const bool valid = !parsed.host.empty() && std::all_of(parsed.host.begin(), parsed.host.end(), [](char c) {
      return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
    });
    if (!valid) badUrl(url, "a malformed IPv6 address");
    const std::string_view after = authority.substr(close + 1);
    // Only ":port" may follow the closing bracket.
    if (!after.empty() && after.front() != ':') badUrl(url, "a malformed host");
    if (!after.empty()) portText = after.substr(1);
  } else {
    const std::size_t colon = authority.find(':');
    parsed.host = authority.substr(0, colon);
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    if (parsed.host.empty() || !std::all_of(parsed.host.begin(), parsed.host.end(), isHostChar)) {
      badUrl(url, "no valid host name");
    }
  }
  parsed.port = defaultPort(parsed.scheme);
  // A colon with no digits after it, as "host:", keeps the scheme's port.
  if (!portText.empty()) {
    // Five digits at most keep std::stoi from overflowing; "0" and "70000" then fail the range
    // check.
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      badUrl(url, "a malformed port");
    }
    parsed.port = std::stoi(std::string(portText));
    if (parsed.port < 1 || parsed.port > 65535) badUrl(url, "a port out of range");
  }
  std::string path;
  if (target.empty() || target.front() == '?') path = "/";
  path.append(target);
  parsed.target = escapeUrlText(path);
  return parsed;
}

std::string resolveLocation(const HttpUrl& base, std::string_view location) {
  if (!schemeOf(location).empty()) return std::string(location);
  if (location.starts_with("//")) return base.scheme + ":" + std::string(location);
  const std::string_view basePath = std::string_view(base.target).substr(0, base.target.find('?'));
  if (location.empty()) return base.origin() + base.target;
  if (location.front() == '?') return base.origin() + std::string(basePath) + std::string(location);
  const std::size_t queryStart = std::min(location.find_first_of("?#"), location.size());
  std::string path(location.substr(0, queryStart));
  // A relative path joins the base's folder: base "/a/b.html?x" with "../c.jpg?y" gives
  // "/a/../c.jpg", flattened to "/c.jpg", then "?y" appended; a query or fragment of location is
  // kept as given.
  if (path.empty() || path.front() != '/') path = std::string(basePath.substr(0, basePath.rfind('/') + 1)) + path;
  return base.origin() + withoutDotSteps(path) + std::string(location.substr(queryStart));
}

}  // namespace net
