/*
 * iconv turns the UTF-8 into the encoding in 4096-byte output pieces, and each piece is appended
 * as it fills.
 */
#include <iconv.h>

#include <cerrno>

#include "platform/system/text_encoder.h"

namespace sys {

std::optional<std::string> encodeUtf8As(const std::string& utf8, const std::string& encoding) {
  iconv_t converter = iconv_open(encoding.c_str(), "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  // iconv's interface takes a non-const input pointer although it never writes through it.
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    // E2BIG only means the buffer filled. Any other failure, an unconvertible or cut-off
    // character, becomes one '?', and input skips that character's lead byte and its continuation
    // bytes.
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    out += '?';
    do {
      ++in, --inLeft;
    } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
  }
  iconv_close(converter);
  return out;
}

}  // namespace sys
