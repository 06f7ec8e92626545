#include <iconv.h>

#include <cerrno>

#include "platform/system/text_decoder.h"

namespace sys {
namespace {

class IconvDecoder final : public TextDecoder {
 public:
  explicit IconvDecoder(iconv_t handle) : handle_(handle) {}
  ~IconvDecoder() override { iconv_close(handle_); }
  IconvDecoder(const IconvDecoder&) = delete;
  IconvDecoder& operator=(const IconvDecoder&) = delete;

  Step decode(std::string_view input, std::string& out) override {
    // iconv's interface takes a non-const input pointer although it never writes through it.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[4096];
    for (;;) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      const Step step{input.size() - inLeft, false};
      if (result != static_cast<std::size_t>(-1)) return step;
      if (errno == E2BIG) continue;
      return {step.consumed, errno == EILSEQ};
    }
  }

  void reset() override { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t handle_;
};

}  // namespace

std::unique_ptr<TextDecoder> TextDecoder::open(const std::string& encoding) {
  // iconv takes an empty name for the locale's encoding; text never names its encoding so.
  if (encoding.empty()) return nullptr;
  iconv_t handle = iconv_open("UTF-8", encoding.c_str());
  if (handle == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::make_unique<IconvDecoder>(handle);
}

}  // namespace sys
