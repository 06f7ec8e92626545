// The skinned frame of the main window (633 x 527, the stored skin): one full non-client paint
// against the four block copies of the same band pixels onto the window, one hit test, and the
// region build for the window's size (mask bands and region alone, and with the window).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/main_window_bench.h"
#include "platform/user/api.h"
#include "platform/user/desktop.h"
#include "skin/data/skin_data.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/frame_painter.h"
#include "skin/frame/frame_shape.h"
#include "skin/frame/skin_frame.h"

namespace {

// The main window from its stored layout, shown on a headless display, made once, with the
// caption's activation blend run to its end.
struct MainWindow : bench::MainWindow {
  MainWindow() : bench::MainWindow(std::make_shared<user::VirtualClock>(0)) {
    clock->advance(200);
    Pump();
    frame = form->bsSkinFrame1;
    hwnd = form->WindowHandle();
  }
  // The frame's layout, objects and drawing, past its public surface (frame_internals.h).
  skin::FrameInternals Internals() const { return skin::FrameInternals(*frame); }
  skin::TbsSkinFrame* frame = nullptr;
  user::HWND hwnd;
};

MainWindow& Window() {
  static MainWindow window;
  return window;
}

void BM_FrameNonClientPaint(benchmark::State& state) {
  MainWindow& w = Window();
  for (auto _ : state) user::SendMessage(w.hwnd, user::WM_NCPAINT, 1, 0);
  state.SetLabel("bands cut, objects drawn, four copies");
}
BENCHMARK(BM_FrameNonClientPaint);

// The same pixels, already cut: four block copies onto the window's device context.
void BM_FrameBandBlockCopies(benchmark::State& state) {
  MainWindow& w = Window();
  const skin::FrameBands bands =
      skin::ComposeFrameBands(*app::Form1->bsSkinData1, w.Internals().Geometry(), true);
  for (auto _ : state) {
    user::WindowDC dc = user::GetWindowDC(w.hwnd);
    skin::DrawFrameBands(*dc, bands, w.Internals().Geometry(), std::nullopt);
  }
}
BENCHMARK(BM_FrameBandBlockCopies);

void BM_FrameHitTest(benchmark::State& state) {
  MainWindow& w = Window();
  const gdi::Point points[] = {{300, 10}, {615, 10}, {300, 300}, {1, 200}, {632, 526}, {10, 10}, {100, 2}, {4, 522}};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.Internals().SkinHitTest(points[i]));
    i = (i + 1) % std::size(points);
  }
}
BENCHMARK(BM_FrameHitTest);

void BM_FrameHitTestMessage(benchmark::State& state) {
  MainWindow& w = Window();
  const gdi::Rect r = user::GetWindowRect(w.hwnd);
  const user::LPARAM at = user::pointToLParam({r.left + 300, r.top + 10});
  for (auto _ : state) benchmark::DoNotOptimize(user::SendMessage(w.hwnd, user::WM_NCHITTEST, 0, at));
  state.SetLabel("WM_NCHITTEST through the window procedures");
}
BENCHMARK(BM_FrameHitTestMessage);

void BM_FrameRegionBuild(benchmark::State& state) {
  MainWindow& w = Window();
  const skin::TbsSkinData& data = *app::Form1->bsSkinData1;
  skin::FrameShape shape;
  const skin::FrameInternals frame = w.Internals();
  for (auto _ : state) benchmark::DoNotOptimize(shape.Build(frame.SkinInfo(), frame.Geometry(), data.Mask));
  state.SetLabel("mask bands and region, 633 x 527");
}
BENCHMARK(BM_FrameRegionBuild);

void BM_FrameRegionUpdate(benchmark::State& state) {
  MainWindow& w = Window();
  for (auto _ : state) w.Internals().UpdateFrameRegion(false);
  state.SetLabel("geometry, region, SetWindowRgn");
}
BENCHMARK(BM_FrameRegionUpdate);

// One morph frame of the close button: its normal and hot images cut into two bitmaps,
// blended at 0.4 and drawn onto the window, as one blend timer step does.
void BM_CaptionButtonMorphFrame(benchmark::State& state) {
  MainWindow& w = Window();
  skin::TbsActiveSkinObject& close = *w.Internals().State().FrameObjects[1];
  close.IsActive = true;
  close.MorphFactor = 0.4;
  for (auto _ : state) w.Internals().DrawObject(1);
  close.IsActive = false;
  close.MorphFactor = 0;
  state.SetLabel("14 x 14, two images and a blend");
}
BENCHMARK(BM_CaptionButtonMorphFrame);

// A hover redraw: the close button's hot image drawn onto the window.
void BM_CaptionButtonHoverRedraw(benchmark::State& state) {
  MainWindow& w = Window();
  skin::TbsActiveSkinObject& close = *w.Internals().State().FrameObjects[1];
  close.IsActive = true;
  close.MorphFactor = 1;
  for (auto _ : state) w.Internals().DrawObject(1);
  close.IsActive = false;
  close.MorphFactor = 0;
}
BENCHMARK(BM_CaptionButtonHoverRedraw);

// The same 14 x 14 pixels as one block copy onto the window.
void BM_CaptionButtonBlockCopy(benchmark::State& state) {
  MainWindow& w = Window();
  const gdi::Bitmap& picture = app::Form1->bsSkinData1->ActivePictures[0];
  const gdi::Rect r = w.Internals().State().FrameObjects[1]->ObjectRect;
  for (auto _ : state) {
    user::WindowDC dc = user::GetWindowDC(w.hwnd);
    dc->bitBlt(r.left, r.top, r.width(), r.height(), picture, 0, 0);
  }
}
BENCHMARK(BM_CaptionButtonBlockCopy);

}  // namespace
