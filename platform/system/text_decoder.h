// Text in a named character encoding ("GBK", "Big5", "Shift_JIS", "windows-1252", "UTF-16LE",
// ...) turned into UTF-8 a piece at a time, on the system's own conversion: iconv on Linux,
// the code pages on Windows. Album lists of older services come in such encodings.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace sys {

class TextDecoder {
 public:
  // A decoder for the encoding (its name in any letter case), nullptr when the system has none.
  static std::unique_ptr<TextDecoder> open(const std::string& encoding);
  virtual ~TextDecoder() = default;

  struct Step {
    std::size_t consumed = 0;  // bytes of input turned into text
    bool invalid = false;      // input[consumed] starts a sequence that is no character
  };
  // Decodes whole characters from the start of input and appends them to out as UTF-8. It
  // stops before an invalid sequence (invalid is set) or before an incomplete character at the
  // end of input (consumed < input.size(), invalid not set: more input completes it).
  virtual Step decode(std::string_view input, std::string& out) = 0;
  // Forgets any state a stateful encoding keeps, after an invalid sequence was skipped.
  virtual void reset() {}
};

}  // namespace sys
