/*
 * Shows the system's message box with text converted from UTF-8. It closes boxes from another
 * thread by posting the wanted button's click to each top-level window of the dialog class on that
 * thread.
 */
#include "platform/display_win32/native_message_box.h"

#include <windows.h>

#include "platform/system/wide_text.h"

namespace display::win32 {

namespace {

struct Closing {
  int answer;
  bool found;
};

// The class of the system's dialog boxes, a message box among them.
bool isDialog(HWND hwnd) {
  wchar_t name[16] = {};
  // The class name is read into a 16-character buffer; a longer name is cut off and so never
  // matches.
  return GetClassNameW(hwnd, name, int(std::size(name))) > 0 && std::wstring_view(name) == L"#32770";
}

BOOL CALLBACK pressButton(HWND hwnd, LPARAM parameter) {
  auto* closing = reinterpret_cast<Closing*>(parameter);
  if (isDialog(hwnd)) {
    // The click is posted, not sent, so the call returns before the box reacts. Returning TRUE
    // goes on to every other window of the thread.
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(closing->answer, BN_CLICKED), 0);
    closing->found = true;
  }
  return TRUE;
}

}  // namespace

int showMessageBox(void* owner, std::string_view text, std::string_view caption, unsigned type) {
  return MessageBoxW(static_cast<HWND>(owner), sys::wideFromUtf8(text).c_str(), sys::wideFromUtf8(caption).c_str(),
                     type | MB_SETFOREGROUND);
}

unsigned long currentThreadId() { return GetCurrentThreadId(); }

bool closeMessageBoxes(unsigned long threadId, int answer) {
  Closing closing{answer, false};
  EnumThreadWindows(threadId, &pressButton, reinterpret_cast<LPARAM>(&closing));
  return closing.found;
}

}  // namespace display::win32
