/*
 * Windows code pages through WideCharToMultiByte, after the UTF-8 is widened to UTF-16; a UTF-8
 * target returns the text unchanged.
 */
#include <windows.h>

#include "platform/system/code_pages.h"
#include "platform/system/text_encoder.h"
#include "platform/system/wide_text.h"

namespace sys {

std::optional<std::string> encodeUtf8As(const std::string& utf8, const std::string& encoding) {
  const std::optional<CodePage> page = codePageFor(encoding);
  CPINFO info{};
  // UTF-16 targets are refused here, as is a code page GetCPInfo cannot describe.
  if (!page || page->kind == CodePageKind::Utf16Le || page->kind == CodePageKind::Utf16Be ||
      !GetCPInfo(page->number, &info)) {
    return std::nullopt;
  }
  if (page->kind == CodePageKind::Utf8) return utf8;
  const std::wstring wide = wideFromUtf8(utf8);
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  // Two passes: the first measures, the second fills; the default character "?" replaces what the
  // code page lacks.
  const int length = WideCharToMultiByte(page->number, 0, wide.data(), size, nullptr, 0, "?", nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(page->number, 0, wide.data(), size, out.data(), length, "?", nullptr);
  return out;
}

}  // namespace sys
