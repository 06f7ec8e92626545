// Windowing layer speed: messages sent and posted per second, and a full repaint plus
// composition of a 633 x 527 form with 20 child windows against the bare block copies that
// the same pixels need.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/display/headless_display.h"
#include "platform/gdi/dc.h"
#include "platform/user/desktop.h"
#include "platform/user/window_dc.h"

namespace {

using namespace user;

// Every benchmark builds its own desktop on a virtual clock and a headless display, so nothing
// here needs a real screen or timer.
std::unique_ptr<Desktop> makeDesktop() {
  return std::make_unique<Desktop>(
      DesktopOptions{std::make_shared<VirtualClock>(), std::make_unique<display::HeadlessDisplay>()});
}

// The procedure holds the desktop and the counter by reference, so both must outlive every message
// sent to a Counter window. WM_USER bumps the counter and returns its new value; anything else
// goes to the default procedure.
void registerCounter(Desktop& desktop, std::int64_t& handled) {
  WindowClass cls;
  cls.name = "Counter";
  cls.proc = [&desktop, &handled](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) return LRESULT(++handled);
    return desktop.defWindowProc(h, m, w, l);
  };
  desktop.registerClass(cls);
}

void BM_SendMessage(benchmark::State& state) {
  auto desktop = makeDesktop();
  std::int64_t handled = 0;
  registerCounter(*desktop, handled);
  const HWND w = desktop->createWindow(0, "Counter", "", WS_POPUP, 0, 0, 10, 10);
  for (auto _ : state) benchmark::DoNotOptimize(desktop->sendMessage(w, WM_USER, 1, 2));
  // Items are the WM_USER messages the procedure actually ran, not the loop's iterations.
  state.SetItemsProcessed(handled);
}
BENCHMARK(BM_SendMessage);

// Posting a batch and letting the loop fetch and dispatch it.
void BM_PostMessageAndDispatch(benchmark::State& state) {
  auto desktop = makeDesktop();
  std::int64_t handled = 0;
  registerCounter(*desktop, handled);
  const HWND w = desktop->createWindow(0, "Counter", "", WS_POPUP, 0, 0, 10, 10);
  // Each iteration pays for one drain however many messages were posted, so batch 100 spreads that
  // cost over 100 posts, while batch 1 pays it for every post.
  const int batch = int(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) desktop->postMessage(w, WM_USER, WPARAM(i), 0);
    desktop->processPendingMessages();
  }
  state.SetItemsProcessed(handled);
}
BENCHMARK(BM_PostMessageAndDispatch)->Arg(1)->Arg(100);

// A worker's sends: each waits until the user-interface thread, blocked in its loop, has
// woken and handled it.
void BM_CrossThreadSend(benchmark::State& state) {
  auto desktop = makeDesktop();
  std::int64_t handled = 0;
  registerCounter(*desktop, handled);
  const HWND w = desktop->createWindow(0, "Counter", "", WS_POPUP, 0, 0, 10, 10);
  const int sends = int(state.range(0));
  for (auto _ : state) {
    // A fresh worker is started and joined in each timed iteration, so 20000 sends per iteration
    // keep the thread's start and join small beside the sends.
    std::thread worker([&] {
      for (int i = 0; i < sends; ++i) desktop->sendMessage(w, WM_USER, 0, 0);
      // This is posted only after the last send has returned, so reaching WM_NULL below means all
      // 20000 sends were handled while this thread waited in getMessage.
      desktop->postThreadMessage(WM_NULL);
    });
    MSG msg;
    // The loop also stops if getMessage returns false.
    while (desktop->getMessage(msg) && msg.message != WM_NULL) {
    }
    worker.join();
  }
  state.SetItemsProcessed(handled);
}
// Real time is used because the measuring thread spends most of each iteration blocked, which its
// CPU time would not show.
BENCHMARK(BM_CrossThreadSend)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr int kFormWidth = 633, kFormHeight = 527;
// With these widths the 633 x 527 form has a 623 x 498 client area.
constexpr RECT kInsets{5, 24, 5, 5};  // the frame's non-client widths
constexpr int kChildren = 20, kChildSize = 100, kChildPitch = 120;

// Five controls a row, 120 apart: i = 7 gives column 2, row 1, so left 250, top 130, 100 x 100.
// The last, i = 19, ends at (590, 470), inside the 623 x 498 client.
RECT childRect(int i) { return RECT::fromSize(10 + (i % 5) * kChildPitch, 10 + (i / 5) * kChildPitch, kChildSize, kChildSize); }

// The pictures a skinned form copies from: frame bands, the client background and one
// off-screen picture per control.
struct Pictures {
  gdi::Bitmap top{kFormWidth, kInsets.top, gdi::makePixel(10, 36, 106)};
  gdi::Bitmap side{kInsets.left, kFormHeight - kInsets.top - kInsets.bottom, gdi::makePixel(10, 36, 106)};
  gdi::Bitmap bottom{kFormWidth, kInsets.bottom, gdi::makePixel(10, 36, 106)};
  // 10 and 29 are the left plus right and top plus bottom insets, so this picture covers the
  // client area exactly.
  gdi::Bitmap client{kFormWidth - 10, kFormHeight - 29, gdi::makePixel(212, 208, 200)};
  gdi::Bitmap control{kChildSize, kChildSize, gdi::makePixel(255, 255, 255)};
};

void BM_FormRepaintAndCompose(benchmark::State& state) {
  auto desktop = makeDesktop();
  Pictures pictures;
  std::int64_t paints = 0;
  WindowClass form;
  form.name = "Form";
  form.proc = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    switch (m) {
      case WM_NCCALCSIZE: {
        // With wParam nonzero, lParam points at NCCALCSIZE_PARAMS whose first rectangle is shrunk;
        // otherwise at a bare RECT. Either way a 633 x 527 window rectangle becomes a 623 x 498
        // client.
        RECT* r = w ? &fromLParam<NCCALCSIZE_PARAMS>(l)->rgrc[0] : fromLParam<RECT>(l);
        *r = {r->left + kInsets.left, r->top + kInsets.top, r->right - kInsets.right, r->bottom - kInsets.bottom};
        return 0;
      }
      case WM_NCPAINT: {
        ++paints;
        WindowDC dc = desktop->getWindowDC(h);
        // Clipping out the client keeps the frame bands off the area WM_PAINT fills.
        dc->excludeClipRect(desktop->clientRectInWindow(h));
        dc->bitBlt(0, 0, kFormWidth, kInsets.top, pictures.top, 0, 0);
        dc->bitBlt(0, kInsets.top, kInsets.left, pictures.side.height(), pictures.side, 0, 0);
        dc->bitBlt(kFormWidth - kInsets.right, kInsets.top, kInsets.right, pictures.side.height(), pictures.side, 0, 0);
        dc->bitBlt(0, kFormHeight - kInsets.bottom, kFormWidth, kInsets.bottom, pictures.bottom, 0, 0);
        return 0;
      }
      // Reporting the background as erased skips a default erase, since WM_PAINT covers the whole
      // client with one copy anyway.
      case WM_ERASEBKGND: return 1;
      case WM_PAINT: {
        ++paints;
        PaintDC paint(*desktop, h);
        paint->bitBlt(0, 0, pictures.client.width(), pictures.client.height(), pictures.client, 0, 0);
        return 0;
      }
      default: return desktop->defWindowProc(h, m, w, l);
    }
  };
  desktop->registerClass(form);
  WindowClass control;
  control.name = "Control";
  control.proc = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_ERASEBKGND) return 1;
    if (m == WM_PAINT) {
      ++paints;
      PaintDC paint(*desktop, h);
      paint->bitBlt(0, 0, kChildSize, kChildSize, pictures.control, 0, 0);
      return 0;
    }
    return desktop->defWindowProc(h, m, w, l);
  };
  desktop->registerClass(control);
  // WS_CLIPCHILDREN asks that the form's client copy not draw over its 20 controls.
  const HWND main = desktop->createWindow(0, "Form", "", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, 50, 50, kFormWidth,
                                          kFormHeight);
  for (int i = 0; i < kChildren; ++i) {
    const RECT r = childRect(i);
    desktop->createWindow(0, "Control", "", WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, r.left, r.top, r.width(),
                          r.height(), main, i + 1);
  }
  // Paints caused by creating the windows are handled here, and the counter is reset, so
  // paints_per_repaint counts only the timed repaints.
  desktop->processPendingMessages();
  paints = 0;
  for (auto _ : state) {
    // Invalidating with erase, frame and all children makes every iteration repaint the frame, the
    // client and all 20 controls.
    desktop->redrawWindow(main, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    desktop->processPendingMessages();
    benchmark::DoNotOptimize(desktop->composeScreen().pixels().data());
  }
  state.SetItemsProcessed(state.iterations());
  // Frame, form and 20 controls: 22 paint messages a repaint.
  state.counters["paints_per_repaint"] = double(paints) / double(state.iterations());
}
BENCHMARK(BM_FormRepaintAndCompose)->Unit(benchmark::kMicrosecond);

// The same pixels with nothing but block copies: frame bands, client, the 20 controls into
// one bitmap through a device context, then the form onto the screen.
void BM_BareBlockCopies(benchmark::State& state) {
  Pictures pictures;
  // The form's pixels are drawn into this surface first and then copied to a 1024 x 768 screen at
  // (50, 50), where the desktop test places the form.
  gdi::Bitmap surface(kFormWidth, kFormHeight);
  gdi::Bitmap screen(1024, 768);
  for (auto _ : state) {
    gdi::DeviceContext dc(surface);
    dc.bitBlt(0, 0, kFormWidth, kInsets.top, pictures.top, 0, 0);
    dc.bitBlt(0, kInsets.top, kInsets.left, pictures.side.height(), pictures.side, 0, 0);
    dc.bitBlt(kFormWidth - kInsets.right, kInsets.top, kInsets.right, pictures.side.height(), pictures.side, 0, 0);
    dc.bitBlt(0, kFormHeight - kInsets.bottom, kFormWidth, kInsets.bottom, pictures.bottom, 0, 0);
    // Here the device context covers the whole form, so the client picture is offset by the left
    // and top insets.
    dc.bitBlt(kInsets.left, kInsets.top, pictures.client.width(), pictures.client.height(), pictures.client, 0, 0);
    for (int i = 0; i < kChildren; ++i) {
      // childRect gives client coordinates, so they are moved by the insets into form coordinates.
      const RECT r = childRect(i).offsetBy(kInsets.left, kInsets.top);
      dc.bitBlt(r.left, r.top, r.width(), r.height(), pictures.control, 0, 0);
    }
    // The screen is cleared in every iteration, then the form's 527 rows of 633 pixels go in at
    // (50, 50). That spans columns 50 to 682 and rows 50 to 576, inside 1024 x 768.
    screen.fill(0);
    for (int y = 0; y < kFormHeight; ++y)
      std::memcpy(screen.row(50 + y) + 50, surface.row(y), std::size_t(kFormWidth) * sizeof(gdi::Pixel));
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareBlockCopies)->Unit(benchmark::kMicrosecond);

}  // namespace
