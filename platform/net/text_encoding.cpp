#include "platform/net/text_encoding.h"

#include <cerrno>
#include <iconv.h>

namespace net {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

class Converter {
 public:
  explicit Converter(const std::string& from) : handle_(iconv_open("UTF-8", from.c_str())) {
    if (handle_ == invalid()) handle_ = iconv_open("UTF-8", "UTF-8");
  }
  ~Converter() {
    if (handle_ != invalid()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return handle_ != invalid(); }
  iconv_t get() const { return handle_; }

 private:
  static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
  iconv_t handle_;
};

}  // namespace

std::string toUtf8Lossy(std::string_view bytes, const std::string& encoding) {
  Converter converter(encoding);
  std::string out;
  if (!converter.ok()) return std::string(bytes);
  out.reserve(bytes.size() + bytes.size() / 2);
  // iconv's interface takes a non-const input pointer although it never writes through it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An invalid or incomplete sequence: mark it and go on after its first byte.
    out.append(kReplacement);
    ++in;
    --inLeft;
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
  }
  // Ends a shift state that stateful encodings may still have open.
  char* outPtr = buffer;
  std::size_t outLeft = sizeof buffer;
  iconv(converter.get(), nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
  return out;
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t position = 0;
  for (std::size_t characters = 0; position < text.size() && characters < count; ++characters) {
    ++position;
    while (position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80) ++position;
  }
  return text.substr(0, position);
}

}  // namespace net
