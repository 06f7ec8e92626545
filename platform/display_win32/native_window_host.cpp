/*
 * Makes and drives the display's Win32 windows. Every window, the hidden message window included,
 * belongs to one registered class whose procedure reads the owning Impl and the window's key from
 * the window's extra bytes, stored there at WM_NCCREATE, and hands each message to Impl::handle.
 * Impl keeps a key-to-window map and a window-to-popup map that create fills and destroy empties;
 * other calls look the window up by key and do nothing for an unknown one. pump waits for input or
 * for wake's event, then dispatches the queue, which is how handle gets messages to report.
 */
#include "platform/display_win32/native_window_host_impl.h"

#include <algorithm>
#include <stdexcept>

#include "platform/system/wide_text.h"

namespace display::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"AlbumoraWindow";

// The host and the window's key ride in the window's own words.
constexpr int kHostSlot = 0;
// The key sits in the second LONG_PTR slot; registerWindowClass reserves two slots' worth of extra
// bytes to hold both.
constexpr int kKeySlot = int(sizeof(LONG_PTR));

// What CreateWindowExW hands the window procedure for the window's words.
struct CreateParams {
  NativeWindowHost::Impl* impl;
  WindowKey key;
};

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* params = static_cast<const CreateParams*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, kHostSlot, reinterpret_cast<LONG_PTR>(params->impl));
    SetWindowLongPtrW(hwnd, kKeySlot, LONG_PTR(params->key));
  }
  auto* impl = reinterpret_cast<NativeWindowHost::Impl*>(GetWindowLongPtrW(hwnd, kHostSlot));
  // Some messages arrive before WM_NCCREATE, while the slot still reads zero, so they go to
  // DefWindowProcW.
  if (impl == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  const auto key = WindowKey(GetWindowLongPtrW(hwnd, kKeySlot));
  return impl->handle(hwnd, key, message, wParam, lParam);
}

// One class for every window of the process, registered the first time a host is made.
void registerWindowClass() {
  // A function-local static registers the class once per process. A failed attempt is not retried,
  // so every later host throws as well.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &windowProc;
    windowClass.cbWndExtra = 2 * int(sizeof(LONG_PTR));
    windowClass.hInstance = GetModuleHandleW(nullptr);
    // The program's icon (resource 1) for the task bar and the window switcher, in both
    // sizes; the system's own in programs without.
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    if (windowClass.hIcon == nullptr) windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) throw std::runtime_error("the window class cannot be registered: " + sys::systemErrorText(GetLastError()));
}

HRGN regionFromRects(const std::vector<gdi::Rect>& rects) {
  // The buffer is an RGNDATAHEADER followed directly by one RECT per rectangle.
  std::vector<unsigned char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
  header->dwSize = sizeof(RGNDATAHEADER);
  header->iType = RDH_RECTANGLES;
  header->nCount = DWORD(rects.size());
  header->nRgnSize = DWORD(rects.size() * sizeof(RECT));
  // The bound is the union of all the rectangles: {0,0,10,10} and {5,5,20,8} give {0,0,20,10}. No
  // rectangles give a count of 0 and a default bound.
  gdi::Rect bounds = rects.empty() ? gdi::Rect{} : rects.front();
  auto* out = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const gdi::Rect& r = rects[i];
    out[i] = RECT{r.left, r.top, r.right, r.bottom};
    bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
              std::max(bounds.bottom, r.bottom)};
  }
  header->rcBound = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
  return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

}  // namespace

void copyPixels(HDC dc, const PixelView& pixels, const RECT& rect) {
  // The rectangle is clipped to the surface first: {-5,2,50,10} on a surface 40 pixels wide
  // becomes {0,2,40,10}. Nothing is drawn when no area remains or the view has no pixels.
  const LONG left = std::max<LONG>(rect.left, 0), top = std::max<LONG>(rect.top, 0);
  const LONG right = std::min<LONG>(rect.right, pixels.width), bottom = std::min<LONG>(rect.bottom, pixels.height);
  if (pixels.pixels == nullptr || right <= left || bottom <= top) return;
  // The rows of the rectangle alone, as a top-down picture of the surface's full width: the
  // pixels are copied straight from the surface, whose 0x00RRGGBB words are the system's
  // 32-bit colours.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -(bottom - top);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const std::uint32_t* firstRow = pixels.pixels + std::size_t(top) * std::size_t(pixels.width);
  // The picture starts at row top, and the source x is left within its full-width rows, so only
  // the clipped rows are passed. 32-bit rows need no padding, so the row stride is width words, as
  // in PixelView.
  SetDIBitsToDevice(dc, left, top, DWORD(right - left), DWORD(bottom - top), left, 0, 0, UINT(bottom - top), firstRow,
                    &info, DIB_RGB_COLORS);
}

NativeWindowHost::NativeWindowHost(NativeEvents& events) : impl_(std::make_unique<Impl>(events)) {
  registerWindowClass();
  // An auto-reset event, clear at first: a wake that comes before pump waits is held until one
  // wait consumes it.
  impl_->wakeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  CreateParams params{impl_.get(), 0};
  // A message-only window with key 0 that is never shown. It still gets its messages through
  // windowProc and is the window messageWindow returns.
  impl_->messageWindow = CreateWindowExW(0, kWindowClass, L"albumora", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         GetModuleHandleW(nullptr), &params);
  if (impl_->wakeEvent == nullptr || impl_->messageWindow == nullptr) {
    // The error is read before the cleanup calls can overwrite it.
    const DWORD error = GetLastError();
    if (impl_->messageWindow != nullptr) DestroyWindow(impl_->messageWindow);
    if (impl_->wakeEvent != nullptr) CloseHandle(impl_->wakeEvent);
    throw std::runtime_error("the display's windows cannot be made: " + sys::systemErrorText(error));
  }
  // Starts with the same system cursor that setCursorShape falls back to.
  impl_->cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
}

NativeWindowHost::~NativeWindowHost() {
  // Windows go first, each through destroy, so objectRequests hears of each one before the message
  // window and the event are released.
  destroyAll();
  DestroyWindow(impl_->messageWindow);
  CloseHandle(impl_->wakeEvent);
}

gdi::Size NativeWindowHost::screenSize() const { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

gdi::Rect NativeWindowHost::workArea() const {
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    const gdi::Size screen = screenSize();
    return {0, 0, screen.cx, screen.cy};
  }
  return {work.left, work.top, work.right, work.bottom};
}

int NativeWindowHost::systemDpi() const {
  // GetDpiForSystem comes with Windows 10 (1607); before it, the screen's device context says.
  using GetDpiForSystemFunction = UINT(WINAPI*)();
  // The function is looked up by name once per process, so the program still loads where user32
  // lacks it.
  static const auto getDpiForSystem = reinterpret_cast<GetDpiForSystemFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForSystem")));
  if (getDpiForSystem != nullptr) return int(getDpiForSystem());
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

unsigned NativeWindowHost::doubleClickTime() const { return GetDoubleClickTime(); }

bool NativeWindowHost::create(WindowKey key, const NativeLook& look) {
  // A key that is already in use keeps its window: the look passed now is ignored and the call
  // still succeeds.
  if (impl_->find(key) != nullptr) return true;
  // No caption and no border: the platform draws the frame. A window that is no popup has a
  // task bar button, whose menu minimizes, restores and closes it.
  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  if (look.popup) {
    // Popups get no task bar button and never take activation.
    exStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  } else {
    style |= WS_MINIMIZEBOX | WS_SYSMENU;
    exStyle |= WS_EX_APPWINDOW;
  }
  if (look.topmost) exStyle |= WS_EX_TOPMOST;
  const gdi::Rect& r = look.bounds;
  const std::wstring title = sys::wideFromUtf8(look.title);
  CreateParams params{impl_.get(), key};
  // A zero or negative width or height is raised to 1 pixel.
  HWND hwnd = CreateWindowExW(exStyle, kWindowClass, title.c_str(), style, r.left, r.top, std::max(1, r.width()),
                              std::max(1, r.height()), nullptr, nullptr, GetModuleHandleW(nullptr), &params);
  if (hwnd == nullptr) return false;
  if (!look.popup) {
    // A task bar asks the window for its icons before it looks at the class.
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, GetClassLongPtrW(hwnd, GCLP_HICON));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, GetClassLongPtrW(hwnd, GCLP_HICONSM));
  }
  // Both maps are filled only once creation has succeeded, so a failed creation leaves no entry
  // behind.
  impl_->windows[key] = hwnd;
  impl_->popups[hwnd] = look.popup;
  return true;
}

void NativeWindowHost::destroy(WindowKey key) {
  HWND hwnd = impl_->find(key);
  if (hwnd == nullptr) return;
  // The window leaves both maps, and objectRequests hears of it, before DestroyWindow runs.
  impl_->windows.erase(key);
  impl_->popups.erase(hwnd);
  if (impl_->objectRequests != nullptr) impl_->objectRequests->nativeWindowClosing(hwnd);
  const Applying applying(*impl_);
  DestroyWindow(hwnd);
}

void NativeWindowHost::destroyAll() {
  while (!impl_->windows.empty()) destroy(impl_->windows.begin()->first);
}

bool NativeWindowHost::exists(WindowKey key) const { return impl_->find(key) != nullptr; }

void NativeWindowHost::setBounds(WindowKey key, const gdi::Rect& screen) {
  HWND hwnd = impl_->find(key);
  if (hwnd == nullptr) return;
  const Applying applying(*impl_);
  // Moves and resizes the window without changing its z-order, activating it or redrawing it; the
  // size is at least 1 by 1.
  SetWindowPos(hwnd, nullptr, screen.left, screen.top, std::max(1, screen.width()), std::max(1, screen.height()),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void NativeWindowHost::setShape(WindowKey key, const std::vector<gdi::Rect>* rects) {
  HWND hwnd = impl_->find(key);
  if (hwnd == nullptr) return;
  const Applying applying(*impl_);
  // The system owns the region once it is set.
  SetWindowRgn(hwnd, rects != nullptr ? regionFromRects(*rects) : nullptr, TRUE);
}

void NativeWindowHost::setOpacity(WindowKey key, bool layered, std::uint8_t alpha) {
  HWND hwnd = impl_->find(key);
  if (hwnd == nullptr) return;
  const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  if (layered) {
    // The layered style is added only when it is missing; alpha runs from 0 (clear) to 255
    // (opaque).
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
  } else if (exStyle & WS_EX_LAYERED) {
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, exStyle & ~LONG_PTR(WS_EX_LAYERED));
    // Dropping the layered style is followed by a full repaint, frame and children included.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void NativeWindowHost::setTitle(WindowKey key, std::string_view utf8) {
  if (HWND hwnd = impl_->find(key)) SetWindowTextW(hwnd, sys::wideFromUtf8(utf8).c_str());
}

void NativeWindowHost::show(WindowKey key, NativeShow state, bool activate) {
  HWND hwnd = impl_->find(key);
  if (hwnd == nullptr) return;
  const Applying applying(*impl_);
  switch (state) {
    case NativeShow::Hidden:
      ShowWindow(hwnd, SW_HIDE);
      break;
    case NativeShow::Minimized:
      ShowWindow(hwnd, SW_MINIMIZE);
      break;
    case NativeShow::Shown:
      // A minimized window is restored, and it is activated only when that is asked for.
      if (IsIconic(hwnd)) ShowWindow(hwnd, activate ? SW_RESTORE : SW_SHOWNOACTIVATE);
      else ShowWindow(hwnd, activate && !impl_->isPopup(hwnd) ? SW_SHOW : SW_SHOWNA);
      break;
  }
}

void NativeWindowHost::bringToFront(WindowKey key) {
  HWND hwnd = impl_->find(key);
  // Only visible windows that are not popups are raised; the others are left as they are.
  if (hwnd == nullptr || impl_->isPopup(hwnd) || !IsWindowVisible(hwnd)) return;
  const Applying applying(*impl_);
  SetForegroundWindow(hwnd);
  SetActiveWindow(hwnd);
}

void NativeWindowHost::present(WindowKey key, const PixelView& pixels, std::span<const gdi::Rect> rects) {
  HWND hwnd = impl_->find(key);
  if (hwnd == nullptr || rects.empty()) return;
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return;
  for (const gdi::Rect& r : rects) copyPixels(dc, pixels, RECT{r.left, r.top, r.right, r.bottom});
  ReleaseDC(hwnd, dc);
}

void NativeWindowHost::pump(int maxWaitMs) {
  MSG message;
  // Waits only when the queue is empty, for up to maxWaitMs (a negative value counts as 0), until
  // the wake event is set or input arrives. Input already in the queue also ends the wait.
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE))
    MsgWaitForMultipleObjectsEx(1, &impl_->wakeEvent, DWORD(std::max(0, maxWaitMs)), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // The loop of the platform ends the program; a quit met here is for it.
    if (message.message == WM_QUIT) {
      // The quit is posted again and dispatching stops, so the platform's loop sees it along with
      // its exit code.
      PostQuitMessage(int(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void NativeWindowHost::setObjectRequests(ObjectRequests* requests) { impl_->objectRequests = requests; }

void NativeWindowHost::wake() { SetEvent(impl_->wakeEvent); }

void NativeWindowHost::setCursorShape(int idc) {
  HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(idc));
  impl_->cursor = cursor != nullptr ? cursor : LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  // Shown at once when the mouse is over one of our windows.
  POINT at;
  if (GetCursorPos(&at)) {
    HWND under = WindowFromPoint(at);
    // The new cursor is set at once only when the window under the pointer is one of the keyed
    // windows; otherwise nothing changes now.
    for (const auto& [key, hwnd] : impl_->windows)
      if (hwnd == under) SetCursor(impl_->cursor);
  }
}

void NativeWindowHost::capture(WindowKey key) {
  const Applying applying(*impl_);
  // A key with no window releases the capture instead, ending any capture this thread holds.
  if (HWND hwnd = impl_->find(key)) SetCapture(hwnd);
  else ReleaseCapture();
}

void NativeWindowHost::warpCursor(gdi::Point screen) { SetCursorPos(screen.x, screen.y); }

gdi::Point NativeWindowHost::cursorPos() const {
  POINT at{0, 0};
  // Reports (0, 0) when the position cannot be read.
  GetCursorPos(&at);
  return {at.x, at.y};
}

void* NativeWindowHost::handleOf(WindowKey key) const { return impl_->find(key); }

void* NativeWindowHost::messageWindow() const { return impl_->messageWindow; }

}  // namespace display::win32
