// The accessibility model of the main window: building the whole tree (application, window,
// caption buttons, controls, both tables with their headers, rows and cells) with 1,000 and
// 10,000 album rows filled as the album query fills them, and for comparison with the tables
// empty. A screen reader asks for the tree (or a part of it) whenever it looks at the window,
// so this is the price of one look; it should stay well under 5 ms at 1,000 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "app/album_entries.h"
#include "bench/main_window_bench.h"
#include "platform/classlib/accessibility.h"

namespace {

void BM_MainWindowTree(benchmark::State& state) {
  bench::MainWindow window;
  const int rows = int(state.range(0));
  {
    const classlib::TListItemsUpdate update(window.form->bsSkinListView1->Items());
    for (int i = 0; i < rows; ++i) {
      window.form->AddAlbumRow(
          {"相册 " + std::to_string(i), "photos of the summer, part " + std::to_string(i), std::to_string(i % 300), "V" + std::to_string(1000000 + i)});
    }
  }
  window.Pump();
  int elements = 0;
  for (auto _ : state) {
    const classlib::AccessibleTree tree = classlib::BuildAccessibleTree();
    elements = tree.Size();
    benchmark::DoNotOptimize(tree.Elements().data());
  }
  state.counters["elements"] = elements;
}
BENCHMARK(BM_MainWindowTree)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
