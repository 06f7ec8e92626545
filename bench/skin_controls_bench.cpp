// Skinned controls: one paint of the OK button (the plain button against the skinned one, both
// through WM_PAINT at 73 x 25), one morph frame of the skinned button (two full button images
// and their right-gradient blend), and a full repaint of the main window (frame and client
// with every child), all on the headless display.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/main_form.h"
#include "bench/main_window_bench.h"
#include "platform/classlib/application.h"
#include "platform/classlib/button.h"
#include "platform/classlib/form.h"
#include "platform/display/headless_display.h"
#include "platform/user/clock.h"
#include "platform/user/desktop.h"
#include "platform/user/styles.h"
#include "skin/controls/skin_button.h"
#include "skin/data/skin_data.h"

namespace {

using bench::MainWindow;

void BM_OkButtonPaintPlain(benchmark::State& state) {
  MainWindow w;
  auto* plain = new classlib::TButton(w.form);
  plain->SetParent(w.form->bsSkinGroupBox1);
  plain->SetBounds(300, 22, 73, 25);
  plain->SetCaption("确    定");
  w.Pump();
  for (auto _ : state) plain->Repaint();
}
BENCHMARK(BM_OkButtonPaintPlain);

void BM_OkButtonPaintSkinned(benchmark::State& state) {
  MainWindow w;
  skin::TbsSkinButton* button = w.form->bsSkinButton1;
  if (button->SkinIndex() == -1) state.SkipWithError("the OK button is not skinned");
  for (auto _ : state) button->Repaint();
}
BENCHMARK(BM_OkButtonPaintSkinned);

void BM_OkButtonMorphFrame(benchmark::State& state) {
  MainWindow w;
  skin::TbsSkinButton* button = w.form->bsSkinButton1;
  // Into the button: after two 20 ms steps the morph stands at 0.4 (the clock stays there).
  w.desktop->setCursorPos(button->ClientToScreen({30, 12}));
  w.desktop->sendMessage(button->WindowHandle(), user::WM_MOUSEMOVE, 0, user::pointToLParam({30, 12}));
  w.clock->advance(40);
  w.Pump();
  if (button->MorphFactor() <= 0 || button->MorphFactor() >= 1) state.SkipWithError("the button is not morphing");
  for (auto _ : state) button->Repaint();
  state.counters["factor"] = button->MorphFactor();
}
BENCHMARK(BM_OkButtonMorphFrame);

// Argument: the density (96 is 1x, 144 is 1.5x, 192 is 2x: four times the pixels of 1x).
void BM_MainWindowFullRepaint(benchmark::State& state) {
  const int dpi = int(state.range(0));
  MainWindow w(std::make_shared<user::VirtualClock>(1000), [dpi](user::Desktop& desktop) { desktop.setDpi(dpi); });
  const user::HWND window = w.form->WindowHandle();
  for (auto _ : state) {
    w.desktop->redrawWindow(window, nullptr,
                            user::RDW_INVALIDATE | user::RDW_ERASE | user::RDW_FRAME | user::RDW_ALLCHILDREN |
                                user::RDW_UPDATENOW);
  }
}
BENCHMARK(BM_MainWindowFullRepaint)->Arg(96)->Arg(144)->Arg(192);

}  // namespace
