/*
 * Runs the demo photo service over the demo HTTP server on 127.0.0.1. Each request target goes to
 * Impl::answer, which chooses by path: /http_staload.cgi?ACCOUNT/ALBUM gives a photo list,
 * /ACCOUNT/16 the album list, and /photos/ACCOUNT/ALBUM/N.jpg a photo. Lists are built as UTF-8
 * XML and converted to the account's encoding. Each photo's JPEG is drawn on its first request and
 * cached, and the fault picker may turn a found photo's answer into a 503, a 429, a reset or a
 * cut-short delivery. answer runs on the server's threads, so the request counter is atomic and
 * the cache is mutex-guarded.
 */
#include "app/demo_service.h"


#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/demo_http_server.h"
#include "app/demo_photo.h"
#include "platform/net/url_text.h"
#include "platform/system/text_encoder.h"

namespace app {
namespace {

// Text for an XML element's content: the markup characters escaped, and characters that XML
// 1.0 does not allow at all replaced by '?'.
std::string xmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Bytes from 0x80 up pass through unchanged, so multi-byte UTF-8 characters stay whole.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // The cast keeps bytes from 0x80 up out of this test where char is signed. Tab, newline
        // and carriage return are kept; other control bytes become '?'.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          out += '?';
        } else {
          out += c;
        }
    }
  }
  return out;
}

void element(std::string& out, std::string_view name, std::string_view text) {
  out += '<';
  out += name;
  out += '>';
  out += xmlEscape(text);
  out += "</";
  out += name;
  out += '>';
}

// Converts a UTF-8 document to the account's encoding; a character the encoding lacks becomes '?'.
std::string encodeAs(const std::string& utf8, const std::string& encoding) {
  // UTF-8 documents go out as built; any other encoding is converted, and one the converter lacks
  // throws.
  if (encoding == "UTF-8") return utf8;
  std::optional<std::string> encoded = sys::encodeUtf8As(utf8, encoding);
  if (!encoded) throw std::runtime_error("demo service: no encoding " + encoding);
  return std::move(*encoded);
}

// The Last-Modified of photo index of an album: one every 97 minutes from the first of May
// 2024, 08:00 UTC, as an HTTP date.
std::string photoTime(int index) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  using namespace std::chrono;
  constexpr sys_seconds kFirst{seconds{1714550400}};  // 2024-05-01 08:00:00 UTC
  // Index 1 is kFirst itself; index 3 is 194 minutes later, at 11:14:00 UTC.
  const sys_seconds taken = kFirst + minutes{97} * (index - 1);
  const sys_days day = floor<days>(taken);
  const year_month_day date{day};
  const hh_mm_ss time{taken - day};
  char text[40];
  // weekday::c_encoding counts from 0 for Sunday, matching the order of kDays.
  std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT", kDays[weekday{day}.c_encoding()],
                unsigned(date.day()), kMonths[unsigned(date.month()) - 1], int(date.year()),
                int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()));
  return text;
}

// 503 and 429 replace the photo entirely. Reset and cut-short keep its status, headers and body,
// and change only how it is delivered.
DemoHttpAnswer faultAnswer(DemoFault fault, DemoHttpAnswer photo) {
  switch (fault) {
    case DemoFault::Unavailable: return {503, "text/plain", "busy, come back in a second", {{"Retry-After", "1"}}};
    case DemoFault::TooManyRequests: return {429, "text/plain", "too many requests"};
    case DemoFault::Reset: photo.delivery = DemoHttpAnswer::Delivery::Reset; return photo;
    case DemoFault::CutShort: photo.delivery = DemoHttpAnswer::Delivery::CutShort; return photo;
    case DemoFault::None: break;
  }
  return photo;
}

// "/photos/10001/V10001A1/1.jpg" gives {"photos", "10001", "V10001A1", "1.jpg"}. Parts are decoded
// after the split, so an encoded slash stays inside its part. "/" gives {""}, and a trailing slash
// adds an empty part.
std::vector<std::string> splitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 1;  // after the leading '/'
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    parts.push_back(net::percentDecode(path.substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

}  // namespace

class DemoService::Impl {
 public:
  Impl(std::vector<DemoAccount> catalog, DemoFaults faults) : catalog_(std::move(catalog)), faults_(faults) {
    // The request is counted before it is answered, so 404s, faults and failed lists all count.
    server_ = startDemoHttpServer([this](const std::string& target) {
      ++requests_;
      return answer(target);
    });
  }

  int port() const { return server_->port(); }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port()); }
  std::size_t requests() const { return requests_; }

  // The account and album id are percent-encoded, so an id such as "../../escape" stays one path
  // segment. Photo indexes start at 1.
  std::string photoUrl(const std::string& account, const std::string& albumId, int index) const {
    return origin() + "/photos/" + net::percentEncodeComponent(account) + "/" + net::percentEncodeComponent(albumId) +
           "/" + std::to_string(index) + ".jpg";
  }

 private:
  DemoHttpAnswer answer(const std::string& target) {
    const std::size_t queryStart = target.find('?');
    const std::string_view path = std::string_view(target).substr(0, queryStart);
    const std::string_view query =
        queryStart == std::string::npos ? std::string_view() : std::string_view(target).substr(queryStart + 1);
    const std::vector<std::string> parts = splitPath(path);

    // The query is split at its first raw '/'. Without a slash the album id is empty, which
    // matches no album and gives an empty list.
    if (path == "/http_staload.cgi") {
      const std::size_t slash = query.find('/');
      const std::string account = net::percentDecode(query.substr(0, slash));
      const std::string albumId = slash == std::string_view::npos ? "" : net::percentDecode(query.substr(slash + 1));
      return xmlAnswer(findAccount(account), photoList(account, albumId));
    }
    // Matches "/ACCOUNT/16", such as "/10001/16".
    if (parts.size() == 2 && parts[1] == "16") return xmlAnswer(findAccount(parts[0]), albumList(parts[0]));
    if (parts.size() == 4 && parts[0] == "photos") {
      DemoHttpAnswer photo = photoAnswer(parts[1], parts[2], parts[3]);
      // Only found photos can be faulted. The picker is keyed by the raw path, so each photo
      // counts its own requests.
      if (photo.status != 200) return photo;
      return faultAnswer(faults_.pick(std::string(path)), std::move(photo));
    }
    return {404, "text/plain", "not found"};
  }

  // Linear search; the first account with that id wins.
  const DemoAccount* findAccount(const std::string& account) const {
    for (const auto& entry : catalog_) {
      if (entry.account == account) return &entry;
    }
    return nullptr;
  }

  const DemoAlbum* findAlbum(const std::string& account, const std::string& albumId) const {
    const DemoAccount* entry = findAccount(account);
    if (!entry) return nullptr;
    for (const auto& album : entry->albums) {
      if (album.id == albumId) return &album;
    }
    return nullptr;
  }

  // Names the same encoding the body is converted to, and UTF-8 for an unknown account.
  static std::string declaration(const DemoAccount* account) {
    return "<?xml version=\"1.0\" encoding=\"" + (account ? account->encoding : std::string("UTF-8")) + "\"?>\n";
  }

  std::string albumList(const std::string& account) const {
    const DemoAccount* entry = findAccount(account);
    // An unknown account still gets status 200 and an album list with no albums.
    std::string xml = declaration(entry) + "<albumlist>\n";
    if (entry) {
      element(xml, "uin", account);
      xml += '\n';
      for (const auto& album : entry->albums) {
        xml += "  <album>";
        element(xml, "id", album.id);
        element(xml, "name", album.name);
        element(xml, "desc", album.desc);
        element(xml, "total", std::to_string(album.photos.size()));
        // The cover is photo 1's URL, so empty albums get no cover element.
        if (!album.photos.empty()) element(xml, "cover", photoUrl(account, album.id, 1));
        xml += "</album>\n";
      }
    }
    return xml + "</albumlist>\n";
  }

  std::string photoList(const std::string& account, const std::string& albumId) const {
    const DemoAccount* entry = findAccount(account);
    const DemoAlbum* album = findAlbum(account, albumId);
    std::string xml = declaration(entry) + "<photolist>\n";
    if (album) {
      // The reserve is only a capacity hint of about 160 bytes per entry.
      xml.reserve(album->photos.size() * 160);
      int index = 0;
      for (const auto& photo : album->photos) {
        xml += "  <pic>";
        element(xml, "name", photo.name);
        element(xml, "desc", photo.desc);
        // The pre-increment numbers photos from 1, as photoAnswer expects.
        element(xml, "url", photoUrl(account, albumId, ++index));
        xml += "</pic>\n";
      }
    }
    return xml + "</photolist>\n";
  }

  static DemoHttpAnswer xmlAnswer(const DemoAccount* account, const std::string& utf8) {
    const std::string encoding = account ? account->encoding : "UTF-8";
    return {200, "text/xml; charset=" + encoding, encodeAs(utf8, encoding)};
  }

  // "12.jpg" gives index 12. "0.jpg" and "a1.jpg" give index 0 and so a 404. At most 6 digits
  // keeps std::stoi within int range.
  DemoHttpAnswer photoAnswer(const std::string& account, const std::string& albumId, const std::string& file) {
    const DemoAlbum* album = findAlbum(account, albumId);
    int index = 0;
    const std::size_t digits = file.size() > 4 ? file.size() - 4 : 0;
    const bool wellFormed = digits > 0 && digits < 7 && file.substr(digits) == ".jpg" &&
                            file.find_first_not_of("0123456789") == digits;
    if (wellFormed) index = std::stoi(file.substr(0, digits));
    if (!album || index < 1 || static_cast<std::size_t>(index) > album->photos.size()) {
      return {404, "text/plain", "no such photo"};
    }
    std::shared_ptr<const std::string> jpeg;
    {
      std::lock_guard lock(photosMutex_);
      // The key joins account, album id and index with '\n'. The first request for a photo draws
      // it under the lock, and later requests share the cached bytes.
      auto& cached = photos_[account + '\n' + albumId + '\n' + std::to_string(index)];
      if (!cached) {
        // Seeding with "account/albumId" gives each album its own colours; the album's photoBytes
        // sets the padded size.
        const auto bytes = makeDemoPhotoJpeg(account + "/" + albumId, index, album->photoBytes);
        cached = std::make_shared<const std::string>(bytes.begin(), bytes.end());
      }
      jpeg = cached;
    }
    // The answer's body is built as its own string from the cached bytes.
    return {200, "image/jpeg", *jpeg, {{"Last-Modified", photoTime(index)}}};
  }

  const std::vector<DemoAccount> catalog_;
  DemoFaultPicker faults_;
  // Incremented on the server's threads while requestCount may read it from another.
  std::atomic<std::size_t> requests_ = 0;
  std::mutex photosMutex_;
  // Entries stay until the service is destroyed, one for each distinct photo ever asked for.
  std::map<std::string, std::shared_ptr<const std::string>> photos_;
  // Last, so that the server (whose threads call answer) stops before the rest goes.
  std::unique_ptr<DemoHttpServer> server_;
};

// Constructing Impl starts the server, so the service is serving once this returns.
DemoService::DemoService(std::vector<DemoAccount> catalog, DemoFaults faults)
    : impl_(std::make_unique<Impl>(std::move(catalog), faults)) {}

DemoService::~DemoService() = default;

int DemoService::port() const { return impl_->port(); }

// Unlike Impl::origin, ends with a slash.
std::string DemoService::baseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port()) + "/"; }

std::string DemoService::photoUrl(const std::string& account, const std::string& albumId, int index) const {
  return impl_->photoUrl(account, albumId, index);
}

// Counts every request the handler received, whatever its answer.
std::size_t DemoService::requestCount() const { return impl_->requests(); }

}  // namespace app
