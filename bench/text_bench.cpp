// Text speed with a warm glyph cache: measuring and drawing one 60-character line that mixes
// Chinese and Latin, as table rows and captions do.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

namespace {

// 60 code points: Chinese from the fallback face, Latin from the main face.
const std::string kMixedLine = "相册下载 Album 2024: 夏天的照片 summer photos, 下载出错拉 retry 相册 OK!!!!!";

const gdi::Font& arial() {
  static const gdi::Font font(gdi::FontSpec{"Arial", 14});
  return font;
}

void BM_MeasureMixedLine(benchmark::State& state) {
  const gdi::Font& font = arial();
  font.measure(kMixedLine);  // warm the glyph cache
  for (auto _ : state) benchmark::DoNotOptimize(font.measure(kMixedLine));
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_MeasureMixedLine);

void BM_TextOutMixedLine(benchmark::State& state) {
  gdi::Bitmap target(600, 24, 0xFFFFFF);
  gdi::DeviceContext dc(target);
  dc.setFont(arial());
  dc.setBackgroundMode(state.range(0) != 0 ? gdi::BackgroundMode::Opaque : gdi::BackgroundMode::Transparent);
  dc.textOut(2, 2, kMixedLine);
  for (auto _ : state) {
    dc.textOut(2, 2, kMixedLine);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_TextOutMixedLine)->Arg(0)->Arg(1)->ArgNames({"opaque"});

void BM_DrawTextCentredWithEllipsis(benchmark::State& state) {
  gdi::Bitmap target(300, 24, 0xFFFFFF);
  gdi::DeviceContext dc(target);
  dc.setFont(arial());
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  const unsigned format = gdi::DT_SINGLELINE | gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_END_ELLIPSIS;
  for (auto _ : state) {
    gdi::Rect rect{0, 0, 300, 24};
    benchmark::DoNotOptimize(dc.drawText(kMixedLine, rect, format));
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_DrawTextCentredWithEllipsis);

void BM_FontFromCache(benchmark::State& state) {
  arial();
  for (auto _ : state) benchmark::DoNotOptimize(gdi::Font(gdi::FontSpec{"Arial", 14}));
}
BENCHMARK(BM_FontFromCache);

}  // namespace
