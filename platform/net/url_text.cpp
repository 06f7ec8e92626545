/*
 * Turns texts into URL pieces and back. Both encoders walk the text byte by byte and send each
 * byte outside their kept set through appendEscaped as %XX. percentEncodeComponent keeps only the
 * unreserved characters, while escapeUrlText keeps everything but bytes a URL cannot hold.
 * percentDecode undoes either.
 */
#include "platform/net/url_text.h"

namespace net {
namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool isUnfitForUrl(unsigned char c) {
  // This covers space and the control bytes 0x00 to 0x20, DEL, and every byte of a multi-byte
  // UTF-8 sequence, so é (two bytes) becomes two escapes.
  if (c <= 0x20 || c >= 0x7F) return true;
  switch (c) {
    case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}': return true;
    default: return false;
  }
}

void appendEscaped(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out.push_back('%');
  // The high nibble comes first, then the low one: byte 0x2F gives %2F and byte 0x20 gives %20.
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0x0F]);
}

}  // namespace

std::string percentEncodeComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out.push_back(ch);
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

std::string percentEncodePathSegment(std::string_view text) {
  // Only a piece that is exactly "." or ".." is caught here; "a.b" or "..." passes through
  // unchanged, since dots are unreserved.
  if (text == "." || text == "..") return text.size() == 1 ? "%2E" : "%2E%2E";
  return percentEncodeComponent(text);
}

std::string escapeUrlText(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnfitForUrl(c)) {
      appendEscaped(out, c);
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits are checked before a byte is built, so "%4G" or a trailing "%4" is copied as
    // written; i += 2 then skips the two digits consumed.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace net
