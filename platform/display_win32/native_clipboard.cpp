#include "platform/display_win32/native_clipboard.h"

#include <windows.h>

#include <cstring>

#include "platform/system/wide_text.h"

namespace display::win32 {

namespace {

// The clipboard is the system's, shared with every program: it is opened for as short a time
// as each call needs and closed on every way out.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != 0) {}
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  bool isOpen() const { return open_; }

 private:
  bool open_;
};

}  // namespace

std::optional<std::string> readClipboardText() {
  const OpenClipboardScope clipboard(nullptr);
  if (!clipboard.isOpen()) return std::nullopt;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  if (text == nullptr) return std::nullopt;
  // The text ends at its first zero or at the end of its block, whichever comes first.
  const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
  std::size_t length = 0;
  while (length < limit && text[length] != L'\0') ++length;
  std::string out = sys::utf8FromWide(std::wstring_view(text, length));
  GlobalUnlock(data);
  return out;
}

bool writeClipboardText(void* owner, std::string_view utf8) {
  const std::wstring wide = sys::wideFromUtf8(utf8);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block == nullptr) return false;
  if (void* target = GlobalLock(block)) {
    std::memcpy(target, wide.c_str(), bytes);
    GlobalUnlock(block);
  }
  const OpenClipboardScope clipboard(static_cast<HWND>(owner));
  // Once SetClipboardData takes the block, the system owns it; until then it is ours.
  if (!clipboard.isOpen() || !EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
    GlobalFree(block);
    return false;
  }
  return true;
}

}  // namespace display::win32
