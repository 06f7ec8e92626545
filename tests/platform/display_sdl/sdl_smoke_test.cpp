// The SDL2 display on a real X server (run under xvfb-run): a shaped borderless window
// appears, is dragged by its caption, and the screen is read back from the server. Skips
// when no X server is there.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/display_sdl/sdl_display.h"
#include "platform/gdi/png_codec.h"
#include "platform/system/scope_exit.h"
#include "platform/user/desktop.h"

// SDL's session-bus helper keeps a buffer for the life of the process; it is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using namespace user;

constexpr gdi::Color kGreen = 0x00C000;

void pushMouse(Uint32 type, int x, int y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

TEST(SdlDisplaySmoke, TheDensityIsTheServersXftDpi) {
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) GTEST_SKIP() << "no X server (run under xvfb-run)";
  const sys::ScopeExit closeX([x] { XCloseDisplay(x); });
  // The resource text as desktop settings leave it on the root window, put back afterwards.
  const Atom resourceManager = XInternAtom(x, "RESOURCE_MANAGER", False);
  const char* before = XResourceManagerString(x);
  const std::string saved = before != nullptr ? before : "";
  const auto setResources = [&](const std::string& text) {
    if (text.empty()) XDeleteProperty(x, DefaultRootWindow(x), resourceManager);
    else XChangeProperty(x, DefaultRootWindow(x), resourceManager, XA_STRING, 8, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    XSync(x, False);
  };
  const sys::ScopeExit restore([&] { setResources(saved); });
  for (const auto& [resources, dpi] : {std::pair{std::string("Xft.antialias:\t1\nXft.dpi:\t192\n"), 192},
                                       std::pair{std::string("Xft.antialias:\t1\n"), 96}}) {
    setResources(resources);
    try {
      display::SdlDisplay sdl;
      EXPECT_EQ(sdl.dpi(), dpi) << resources;
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << e.what();
    }
  }
}

TEST(SdlDisplaySmoke, AShapedBorderlessWindowAppearsIsDraggedAndIsReadBack) {
  const char* server = std::getenv("DISPLAY");
  if (!server || !*server) GTEST_SKIP() << "no X server (run under xvfb-run)";
  std::unique_ptr<display::SdlDisplay> owned;
  try {
    owned = std::make_unique<display::SdlDisplay>();
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();
  }
  display::SdlDisplay* sdl = owned.get();
  Desktop desktop(DesktopOptions{std::make_shared<RealClock>(), std::move(owned)});

  WindowClass cls;
  cls.name = "Smoke";
  cls.background = kGreen;
  cls.proc = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_NCHITTEST) {
      const POINT p = desktop.screenToWindow(h, pointFromLParam(l));
      return p.y < 20 ? HTCAPTION : HTCLIENT;
    }
    return desktop.defWindowProc(h, m, w, l);
  };
  desktop.registerClass(cls);
  const HWND window = desktop.createWindow(0, "Smoke", "smoke", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
  ASSERT_TRUE(window);
  // An L shape: the left half and the bottom band.
  const RECT parts[] = {RECT{0, 0, 100, 150}, RECT{0, 110, 200, 150}};
  desktop.setWindowRgn(window, gdi::Region::fromRects(parts));

  auto runFor = [&](int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      desktop.processPendingMessages();
      sdl->pollEvents(10);
    }
    desktop.processPendingMessages();
  };
  runFor(500);
  ASSERT_NE(sdl->nativeWindow(window), nullptr);

  gdi::Bitmap before = sdl->grabScreen();
  ASSERT_FALSE(before.empty()) << "the X server could not be read";
  const gdi::Color behind = before.colorAt(900, 700);  // the bare screen
  EXPECT_NE(behind, kGreen);
  EXPECT_EQ(before.colorAt(120, 120), kGreen);   // inside the shape
  EXPECT_EQ(before.colorAt(250, 120), behind);   // the cut-out corner shows what is behind
  EXPECT_EQ(before.colorAt(250, 230), kGreen);   // the bottom band

  // Drag by the caption from (120, 105) to (170, 155), as the mouse would.
  pushMouse(SDL_MOUSEMOTION, 120, 105);
  pushMouse(SDL_MOUSEBUTTONDOWN, 120, 105);
  for (int step = 1; step <= 5; ++step) pushMouse(SDL_MOUSEMOTION, 120 + 10 * step, 105 + 10 * step);
  pushMouse(SDL_MOUSEBUTTONUP, 170, 155);
  SDL_WarpMouseGlobal(170, 155);
  runFor(500);
  EXPECT_EQ(desktop.windowRect(window).topLeft(), (POINT{150, 150}));
  int x = 0, y = 0;
  for (int tries = 0; tries < 50; ++tries) {
    SDL_GetWindowPosition(sdl->nativeWindow(window), &x, &y);
    if (x == 150 && y == 150) break;
    runFor(20);
  }
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 150);

  const gdi::Bitmap after = sdl->grabScreen();
  EXPECT_EQ(after.colorAt(160, 160), kGreen);
  EXPECT_EQ(after.colorAt(120, 120), behind);  // where the window was
  EXPECT_EQ(after.colorAt(300, 170), behind);  // the moved cut-out
  EXPECT_EQ(after.colorAt(300, 280), kGreen);  // the moved bottom band
  const auto shot = std::filesystem::temp_directory_path() / "albumora_sdl_smoke.png";
  gdi::writePngFile(after, shot);
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

}  // namespace
