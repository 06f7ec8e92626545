#include "platform/display_sdl/sdl_display.h"

#include <SDL.h>
#include <SDL_shape.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/display_sdl/sdl_keys.h"
#include "platform/display_sdl/x_resource_dpi.h"
#include "platform/user/desktop.h"

namespace display {

namespace {

user::MouseButton buttonFromSdl(Uint8 button) {
  if (button == SDL_BUTTON_RIGHT) return user::MouseButton::Right;
  if (button == SDL_BUTTON_MIDDLE) return user::MouseButton::Middle;
  return user::MouseButton::Left;
}

SDL_SystemCursor systemCursorFor(int idc) {
  switch (idc) {
    case user::IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    case user::IDC_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case user::IDC_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case user::IDC_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case user::IDC_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case user::IDC_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case user::IDC_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
    case user::IDC_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
    case user::IDC_HAND: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// The video drivers that put windows on a desktop a person sees. SDL falls back to others
// (offscreen, dummy, a bare console's) when none of these can reach its server.
bool IsDesktopVideoDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// Whether a window manager runs on the X server: some client has selected the root window's
// substructure redirection (only a window manager does; asking to take it would briefly make
// this program one and hold up every other client's windows).
bool X11WindowManagerRunning() {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return false;
  XWindowAttributes root;
  const bool managed =
      XGetWindowAttributes(x, DefaultRootWindow(x), &root) != 0 && (root.all_event_masks & SubstructureRedirectMask) != 0;
  XCloseDisplay(x);
  return managed;
}

// SDL wakes a waiting event loop from another thread with an event sent on a connection of its
// own to one of the windows; the user-interface thread may have destroyed that window just
// before the event reaches the server. The window is gone and nothing is lost, but Xlib's
// default answer to the error would end the program.
XErrorHandler previousXErrorHandler = nullptr;
int IgnoreLateWakeups(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousXErrorHandler != nullptr ? previousXErrorHandler(display, error) : 0;
}

}  // namespace

SdlDisplay::SdlDisplay() {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Window surfaces are plain server-side images: an accelerated framebuffer would re-create
  // each window for a renderer and lose its shape and place.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL video cannot start: ") + SDL_GetError());
  // When the display server named cannot be reached, SDL goes on to drivers that show nothing
  // (off-screen, a bare console): the program would run where nobody sees it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!IsDesktopVideoDriver(driver)) {
    const std::string name = driver != nullptr ? driver : "none";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no display server could be reached (SDL's video driver would be \"" + name + "\")");
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0) screen_ = {mode.w, mode.h};
  else screen_ = {1024, 768};
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) work_ = gdi::Rect::fromSize(usable.x, usable.y, usable.w, usable.h);
  else work_ = {0, 0, screen_.cx, screen_.cy};
  // Without a window manager nothing would take an iconified window off the screen: such a
  // window is hidden instead. Displays other than X11 always have one.
  const bool x11 = driver != nullptr && std::strcmp(driver, "x11") == 0;
  windowManager_ = !x11 || X11WindowManagerRunning();
  if (x11) {
    previousXErrorHandler = XSetErrorHandler(&IgnoreLateWakeups);
    pointerDisplay_ = XOpenDisplay(nullptr);
    const char* resources = pointerDisplay_ != nullptr ? XResourceManagerString(pointerDisplay_) : nullptr;
    if (const std::optional<double> xft = XftDpiOf(resources != nullptr ? resources : ""))
      dpi_ = static_cast<int>(std::lround(*xft));
  }
  wakeEvent_ = SDL_RegisterEvents(1);
  SDL_StartTextInput();
}

SdlDisplay::~SdlDisplay() {
  if (pointerDisplay_ != nullptr) XCloseDisplay(pointerDisplay_);
  for (auto& [hwnd, shown] : windows_)
    if (shown.window) SDL_DestroyWindow(shown.window);
  windows_.clear();
  for (auto& [idc, cursor] : cursors_) SDL_FreeCursor(cursor);
  SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (previousXErrorHandler != nullptr) {
    XSetErrorHandler(previousXErrorHandler);
    previousXErrorHandler = nullptr;
  }
}

void SdlDisplay::attach(user::Desktop& desktop) { user::DisplayBackend::attach(desktop); }

void SdlDisplay::detach() {
  for (auto& [hwnd, shown] : windows_)
    if (shown.window) SDL_DestroyWindow(shown.window);
  windows_.clear();
  user::DisplayBackend::detach();
}

SDL_Window* SdlDisplay::nativeWindow(user::HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.window;
}

// SDL's own answer (SDL_GetGlobalMouseState) is cached until the X input extension reports raw
// motion, which X servers do not send for every pointer (a virtual server's pointer moved by
// XTest never does): every later move would be seen at the first place the pointer was read.
// The X server is therefore asked itself.
gdi::Point SdlDisplay::pointerOnScreen() const {
  int x = 0, y = 0;
  if (pointerDisplay_ != nullptr) {
    Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned mask = 0;
    if (XQueryPointer(pointerDisplay_, DefaultRootWindow(pointerDisplay_), &root, &child, &x, &y, &windowX, &windowY,
                      &mask) != 0)
      return {x, y};
  }
  SDL_GetGlobalMouseState(&x, &y);
  return {x, y};
}

user::HWND SdlDisplay::hwndOf(unsigned windowId) const {
  for (const auto& [hwnd, shown] : windows_)
    if (shown.window && SDL_GetWindowID(shown.window) == windowId) return hwnd;
  return {};
}

void SdlDisplay::create(user::HWND hwnd) {
  if (!desktop_ || windows_.count(hwnd)) return;
  const gdi::Rect r = desktop_->windowRect(hwnd);
  const user::DWORD ex = desktop_->exStyle(hwnd);
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  // Tool and top-most windows, and windows that never take activation, are popups the window
  // manager leaves alone (override-redirect): they neither take the focus nor get decorated.
  const bool popup = (ex & user::WS_EX_NOACTIVATE) || ((ex & user::WS_EX_TOOLWINDOW) && (ex & user::WS_EX_TOPMOST));
  if (popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  if (ex & user::WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  const std::string title = desktop_->windowText(hwnd);
  SDL_Window* window = SDL_CreateShapedWindow(title.c_str(), unsigned(std::max(0, r.left)), unsigned(std::max(0, r.top)),
                                              unsigned(std::max(1, r.width())), unsigned(std::max(1, r.height())), flags);
  if (!window) window = SDL_CreateWindow(title.c_str(), r.left, r.top, std::max(1, r.width()), std::max(1, r.height()), flags);
  if (!window) return;
  Shown& shown = windows_[hwnd];
  shown.window = window;
  shown.popup = popup;
  applyShape(hwnd, shown);
  SDL_SetWindowPosition(window, r.left, r.top);
}

void SdlDisplay::destroy(user::HWND hwnd) {
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  if (it->second.window) SDL_DestroyWindow(it->second.window);
  windows_.erase(it);
}

// The window region becomes the SDL window's shape: opaque alpha inside, clear outside.
void SdlDisplay::applyShape(user::HWND hwnd, Shown& shown) {
  if (!desktop_ || !shown.window || !SDL_IsShapedWindow(shown.window)) return;
  const gdi::Rect r = desktop_->windowRect(hwnd);
  const int w = std::max(1, r.width()), h = std::max(1, r.height());
  SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!mask) return;
  const std::optional<gdi::Region> region = desktop_->windowRgn(hwnd);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) + std::ptrdiff_t(y) * mask->pitch);
    for (int x = 0; x < w; ++x) row[x] = (!region || region->contains(x, y)) ? 0xFFFFFFFFu : 0x00000000u;
  }
  SDL_WindowShapeMode mode;
  mode.mode = ShapeModeBinarizeAlpha;
  mode.parameters.binarizationCutoff = 128;
  SDL_SetWindowShape(shown.window, mask, &mode);
  SDL_FreeSurface(mask);
  shown.shapeSize = {w, h};
}

void SdlDisplay::windowChanged(user::HWND hwnd, unsigned changes) {
  if (!desktop_) return;
  if (changes & user::kWindowDestroyed) {
    destroy(hwnd);
    return;
  }
  if (changes & user::kWindowCreated) create(hwnd);
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  Shown& shown = it->second;
  if (changes & user::kWindowBounds) {
    const gdi::Rect r = desktop_->windowRect(hwnd);
    int w = 0, h = 0;
    SDL_GetWindowSize(shown.window, &w, &h);
    if (w != r.width() || h != r.height()) SDL_SetWindowSize(shown.window, std::max(1, r.width()), std::max(1, r.height()));
    SDL_SetWindowPosition(shown.window, r.left, r.top);
    if (shown.shapeSize != gdi::Size{std::max(1, r.width()), std::max(1, r.height())}) applyShape(hwnd, shown);
    shown.dirty = true;
  }
  if (changes & user::kWindowRegion) {
    applyShape(hwnd, shown);
    shown.dirty = true;
  }
  if (changes & (user::kWindowOpacity | user::kWindowStyle)) {
    SDL_SetWindowOpacity(shown.window, float(desktop_->windowAlpha(hwnd)) / 255.0f);
  }
  if (changes & user::kWindowVisibility) {
    const bool iconic = desktop_->isIconic(hwnd);
    const bool visible = desktop_->isWindowVisible(hwnd) && !iconic;
    if (shown.popup && mapPopup(shown.window, visible)) {
      if (visible) {
        const gdi::Rect r = desktop_->windowRect(hwnd);
        SDL_SetWindowPosition(shown.window, r.left, r.top);
        shown.dirty = true;
      }
    } else if (iconic && windowManager_ && desktop_->isWindowVisible(hwnd)) {
      // The window manager keeps it (in a task bar or as an icon) until the desktop restores it.
      SDL_MinimizeWindow(shown.window);
    } else if (visible) {
      // The caption a task bar or an icon shows: the window's text once it is shown.
      SDL_SetWindowTitle(shown.window, desktop_->windowText(hwnd).c_str());
      if (SDL_GetWindowFlags(shown.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(shown.window);
      SDL_ShowWindow(shown.window);
      // A shaped window is made off-screen; its place is set once it is shown.
      const gdi::Rect r = desktop_->windowRect(hwnd);
      SDL_SetWindowPosition(shown.window, r.left, r.top);
      shown.dirty = true;
    } else {
      SDL_HideWindow(shown.window);
    }
  }
  if ((changes & user::kWindowZOrder) && hwnd == desktop_->activeWindow() && desktop_->isWindowVisible(hwnd))
    SDL_RaiseWindow(shown.window);
}

void SdlDisplay::surfaceChanged(user::HWND hwnd, const gdi::Rect&) {
  auto it = windows_.find(hwnd);
  if (it != windows_.end()) it->second.dirty = true;
}

void SdlDisplay::present(user::HWND hwnd, Shown& shown) {
  const auto surface = desktop_->windowSurface(hwnd);
  if (!surface || surface->empty()) return;
  SDL_Surface* target = SDL_GetWindowSurface(shown.window);
  if (!target) return;
  // Our pixels are 0x00RRGGBB words: SDL's RGB888 (XRGB8888).
  SDL_ConvertPixels(std::min(surface->width(), target->w), std::min(surface->height(), target->h),
                    SDL_PIXELFORMAT_RGB888, surface->pixels().data(), surface->width() * 4, target->format->format,
                    target->pixels, target->pitch);
  SDL_UpdateWindowSurface(shown.window);
  shown.dirty = false;
}

void SdlDisplay::flush() {
  if (!desktop_) return;
  for (auto& [hwnd, shown] : windows_)
    if (shown.dirty && desktop_->isWindowVisible(hwnd)) present(hwnd, shown);
}

void SdlDisplay::pollEvents(user::Millis maxWait) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, int(std::max<user::Millis>(0, maxWait)))) {
    handle(event);
    while (SDL_PollEvent(&event)) handle(event);
  }
}

void SdlDisplay::handle(const SDL_Event& e) {
  if (!desktop_) return;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // Events pushed by a program carry no window; their coordinates are then on the screen.
      desktop_->queueMouseMove(e.motion.windowID == 0 ? gdi::Point{e.motion.x, e.motion.y} : pointerOnScreen());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      gdi::Point at = pointerOnScreen();
      if (e.button.windowID == 0) at = {e.button.x, e.button.y};
      if (e.type == SDL_MOUSEBUTTONDOWN) takeFocusOnClick(e.button.windowID);
      desktop_->queueMouseButton(buttonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, at);
      break;
    }
    case SDL_MOUSEWHEEL: desktop_->queueMouseWheel(e.wheel.y * 120, pointerOnScreen()); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto vk = virtualKeyFromSdl(e.key.keysym.sym)) desktop_->queueKey(vk, e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT: desktop_->queueText(e.text.text); break;
    // The desktop (or a signal SDL watches) asks the program to end: a WM_CLOSE for the loop
    // itself, which the application answers by closing its main window.
    case SDL_QUIT: desktop_->postThreadMessage(user::WM_CLOSE); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (const user::HWND hwnd = hwndOf(e.window.windowID))
          desktop_->postMessage(hwnd, user::WM_SYSCOMMAND, user::SC_CLOSE, 0);
      } else if (e.window.event == SDL_WINDOWEVENT_ENTER || e.window.event == SDL_WINDOWEVENT_LEAVE) {
        // The pointer crossed a window's edge: where it is now, so that a pointer that left
        // quickly (with no motion outside any of our windows) is seen to have left.
        desktop_->queueMouseMove(pointerOnScreen());
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The window manager (or another program) moved the keyboard focus: the active window
        // follows it.
        if (const user::HWND hwnd = hwndOf(e.window.windowID))
          desktop_->queueActivation(hwnd, e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (const user::HWND hwnd = hwndOf(e.window.windowID)) windows_[hwnd].dirty = true;
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // Iconified by the window manager (not hidden by us): the window's own minimize.
        const user::HWND hwnd = hwndOf(e.window.windowID);
        if (hwnd && windowManager_ && desktop_->isWindowVisible(hwnd) && !desktop_->isIconic(hwnd) &&
            (SDL_GetWindowFlags(windows_[hwnd].window) & SDL_WINDOW_MINIMIZED))
          desktop_->postMessage(hwnd, user::WM_SYSCOMMAND, user::SC_MINIMIZE, 0);
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        // Brought back from the task bar or its icon: the window's restore.
        const user::HWND hwnd = hwndOf(e.window.windowID);
        if (hwnd && desktop_->isIconic(hwnd)) desktop_->postMessage(hwnd, user::WM_SYSCOMMAND, user::SC_RESTORE, 0);
      }
      break;
    default: break;
  }
}

// On X11 a popup is mapped and unmapped here rather than by SDL, which gives every window it
// shows the keyboard focus when no window manager runs: a hint or a menu would take it from the
// window it belongs to (which turns inactive) and leave it nowhere once it is hidden. False on
// other displays.
bool SdlDisplay::mapPopup(SDL_Window* window, bool show) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  if (show) {
    XMapRaised(info.info.x11.display, info.info.x11.window);
  } else {
    XUnmapWindow(info.info.x11.display, info.info.x11.window);
  }
  XFlush(info.info.x11.display);
  return true;
}

// With no window manager to give it, a press in a window that takes activation takes the
// keyboard focus itself, so that keys reach it and another program taking the focus later is
// seen (as the window's deactivation).
void SdlDisplay::takeFocusOnClick(unsigned windowId) {
  if (windowManager_ || windowId == 0) return;
  for (const auto& [hwnd, shown] : windows_) {
    if (!shown.window || SDL_GetWindowID(shown.window) != windowId) continue;
    if (!shown.popup && SDL_GetKeyboardFocus() != shown.window) SDL_SetWindowInputFocus(shown.window);
    return;
  }
}

void SdlDisplay::wake() {
  SDL_Event event;
  SDL_zero(event);
  event.type = wakeEvent_;
  SDL_PushEvent(&event);
}

void SdlDisplay::setCursorShape(int idc) {
  SDL_Cursor*& cursor = cursors_[idc];
  if (!cursor) cursor = SDL_CreateSystemCursor(systemCursorFor(idc));
  if (cursor) SDL_SetCursor(cursor);
}

void SdlDisplay::warpCursor(gdi::Point screen) { SDL_WarpMouseGlobal(screen.x, screen.y); }

void SdlDisplay::captureChanged(bool captured) { SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE); }

std::string SdlDisplay::clipboardText() const {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlDisplay::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

gdi::Bitmap SdlDisplay::grabScreen() const {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return {};
  const Window root = DefaultRootWindow(x);
  XWindowAttributes attributes;
  XGetWindowAttributes(x, root, &attributes);
  XImage* image = XGetImage(x, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
  gdi::Bitmap out;
  if (image) {
    out.reset(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
      for (int x2 = 0; x2 < attributes.width; ++x2) {
        const unsigned long p = XGetPixel(image, x2, y);
        out.setPixelAt(x2, y,
                       gdi::makePixel(std::uint8_t((p & image->red_mask) >> 16), std::uint8_t((p & image->green_mask) >> 8),
                                      std::uint8_t(p & image->blue_mask)));
      }
    XDestroyImage(image);
  }
  XCloseDisplay(x);
  return out;
}

}  // namespace display
