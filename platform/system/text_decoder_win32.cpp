#include <windows.h>

#include "platform/system/code_pages.h"
#include "platform/system/text_decoder.h"
#include "platform/system/wide_text.h"

namespace sys {
namespace {

class CodePageDecoder final : public TextDecoder {
 public:
  explicit CodePageDecoder(CodePage page) : page_(page) {}

  Step decode(std::string_view input, std::string& out) override {
    const std::size_t whole = wholeCharacters(input);
    if (append(input.substr(0, whole), out)) return {whole, false};
    // Somewhere a sequence is no character: keep what comes before it, one character at a time.
    std::size_t done = 0;
    while (done < whole) {
      const std::size_t length = characterLength(input, done);
      if (!append(input.substr(done, length), out)) return {done, true};
      done += length;
    }
    return {done, false};
  }

 private:
  // Bytes of the character at position (which lies before the end of input); it may reach past
  // the end when the character is incomplete.
  std::size_t characterLength(std::string_view input, std::size_t position) const {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(input[i]); };
    const unsigned char first = byte(position);
    switch (page_.kind) {
      case CodePageKind::SingleByte:
        return 1;
      case CodePageKind::DoubleByte:
        return IsDBCSLeadByteEx(page_.number, first) ? 2 : 1;
      case CodePageKind::Gb18030:
        if (first < 0x81 || first == 0xFF) return 1;
        if (position + 1 < input.size() && byte(position + 1) >= 0x30 && byte(position + 1) <= 0x39) return 4;
        return 2;
      case CodePageKind::Utf16Le:
      case CodePageKind::Utf16Be: {
        if (position + 1 >= input.size()) return 2;
        const unsigned unit = page_.kind == CodePageKind::Utf16Le ? first | byte(position + 1) << 8
                                                                   : first << 8 | byte(position + 1);
        return unit >= 0xD800 && unit < 0xDC00 ? 4 : 2;
      }
      case CodePageKind::Utf8:
        return first < 0xC0 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : first < 0xF8 ? 4 : 1;
    }
    return 1;
  }

  // The length of the longest start of input made of complete characters.
  std::size_t wholeCharacters(std::string_view input) const {
    std::size_t position = 0;
    while (position < input.size()) {
      const std::size_t length = characterLength(input, position);
      if (position + length > input.size()) break;
      position += length;
    }
    return position;
  }

  // Appends the bytes as UTF-8; false (and nothing appended) when they hold an invalid sequence.
  bool append(std::string_view bytes, std::string& out) const {
    if (bytes.empty()) return true;
    std::wstring wide;
    if (page_.kind == CodePageKind::Utf16Le || page_.kind == CodePageKind::Utf16Be) {
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        wide.push_back(static_cast<wchar_t>(page_.kind == CodePageKind::Utf16Le ? a | b << 8 : a << 8 | b));
      }
      // A lone surrogate is no character.
      for (std::size_t i = 0; i < wide.size(); ++i) {
        const bool high = wide[i] >= 0xD800 && wide[i] < 0xDC00;
        const bool low = wide[i] >= 0xDC00 && wide[i] < 0xE000;
        if (low || (high && (i + 1 == wide.size() || wide[i + 1] < 0xDC00 || wide[i + 1] >= 0xE000))) return false;
        if (high) ++i;
      }
    } else {
      const int size = static_cast<int>(bytes.size());
      const int length = MultiByteToWideChar(page_.number, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
      if (length <= 0) return false;
      wide.resize(static_cast<std::size_t>(length));
      MultiByteToWideChar(page_.number, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    }
    out += utf8FromWide(wide);
    return true;
  }

  CodePage page_;
};

}  // namespace

std::unique_ptr<TextDecoder> TextDecoder::open(const std::string& encoding) {
  const std::optional<CodePage> page = codePageFor(encoding);
  if (!page) return nullptr;
  // A code page the system cannot convert (a trimmed Windows, or wine without it) is unknown.
  if (page->kind != CodePageKind::Utf16Le && page->kind != CodePageKind::Utf16Be) {
    CPINFO info{};
    if (!GetCPInfo(page->number, &info)) return nullptr;
  }
  return std::make_unique<CodePageDecoder>(*page);
}

}  // namespace sys
