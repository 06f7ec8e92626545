// Where the two queries go. Each endpoint is a base URL ending in "/": the album list of an
// account is <album-list base><account>/16, the photo list of an album is
// <photo-list base>http_staload.cgi?<account>/<album id>. Account texts and album ids are
// percent-encoded on the way in (dot-only texts such as "." and ".." included, which would
// otherwise be taken for path steps and dropped), so that no text typed into the window or
// sent by the service can change the request's path or query beyond its own piece.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The photo service's own hosts.
inline constexpr std::string_view kDefaultAlbumListBase = "http://alist.photo.qq.com/";
inline constexpr std::string_view kDefaultPhotoListBase = "http://plist.photo.qq.com/";

struct Endpoints {
  std::string albumListBase{kDefaultAlbumListBase};
  std::string photoListBase{kDefaultPhotoListBase};
};

// A base URL as an endpoint takes it: "http://" or "https://" and a host, ending in "/" (one is
// added when missing). Throws std::invalid_argument for anything else.
std::string normalizeEndpointBase(std::string_view url);

// The defaults, then service for both, then each specific base over it.
Endpoints resolveEndpoints(const std::optional<std::string>& service, const std::optional<std::string>& albumListBase,
                           const std::optional<std::string>& photoListBase);

// The endpoints the program's windows use; the defaults until set.
Endpoints currentEndpoints();
void setCurrentEndpoints(Endpoints endpoints);

std::string albumListUrl(const Endpoints& endpoints, std::string_view account);
std::string photoListUrl(const Endpoints& endpoints, std::string_view account, std::string_view albumId);

}  // namespace app
