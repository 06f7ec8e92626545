// The system's clipboard as Unicode text (CF_UNICODETEXT), in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace display::win32 {

// The clipboard's text; nothing when it holds no text or cannot be opened.
std::optional<std::string> readClipboardText();
// Replaces the clipboard's content with text, owned by the window (an HWND). False when the
// clipboard cannot be opened or filled.
bool writeClipboardText(void* owner, std::string_view utf8);

}  // namespace display::win32
