// Texts from the photo service (any bytes) on their way to the terminal, the file system and
// requests: the escaped forms must hold no character that the place they go to would act on,
// and the terminal's form undoes exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/safe_path_component.h"
#include "app/terminal_text.h"
#include "app/utf8_text.h"
#include "platform/net/url_text.h"

namespace {

// Valid UTF-8 without control characters (a line break allowed when asked).
bool PrintableUtf8(std::string_view text, bool lineBreaks) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const std::size_t length = app::Utf8Sequence(text, at, c);
    if (length == 0) return false;
    if (app::IsControlCharacter(c) && !(lineBreaks && c == '\n')) return false;
    at += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string printed = app::TerminalText(text);
  if (!PrintableUtf8(printed, false)) __builtin_trap();
  // What the terminal shows can be given back as it was shown.
  if (app::UndoTerminalText(printed) != text) __builtin_trap();
  if (!PrintableUtf8(app::TerminalText(text, true), true)) __builtin_trap();
  const std::string name = app::safePathComponent(text);
  if (!PrintableUtf8(name, false) || name.find('/') != std::string::npos || name.ends_with('.') ||
      name.ends_with(' ') || name.size() > app::kMaxPathComponentBytes) {
    __builtin_trap();
  }
  for (const char c : net::escapeUrlText(text)) {
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) __builtin_trap();
  }
  const std::string segment = net::percentEncodePathSegment(text);
  if (segment == "." || segment == ".." || segment.find('/') != std::string::npos) __builtin_trap();
  if (net::percentDecode(segment) != text) __builtin_trap();
  return 0;
}
