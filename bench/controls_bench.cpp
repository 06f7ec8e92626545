// List view speed with many rows: filling a four-column table through LVM_INSERTITEM and
// LVM_SETITEMTEXT, painting one page (grid lines, full-row selection, a selected row), and
// scrolling by the wheel with the repaint that follows, and moving the single selection. The page is painted with 100 and
// with 100,000 rows, so the two figures show whether painting depends on the row count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/controls/controls.h"
#include "platform/controls/list_view.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"

namespace {

using namespace user;
using controls::ListView;

struct Table {
  std::unique_ptr<Desktop> desktop;
  HWND top;
  ListView view;
};

// A window with the album table's geometry and columns, filled with `rows` rows.
Table makeTable(int rows) {
  Table t;
  t.desktop = std::make_unique<Desktop>(
      DesktopOptions{std::make_shared<VirtualClock>(), std::make_unique<display::HeadlessDisplay>()});
  controls::registerControlClasses(*t.desktop);
  WindowClass cls;
  cls.name = "BenchParent";
  cls.background = 0xC0C0C0;
  t.desktop->registerClass(cls);
  t.top = t.desktop->createWindow(0, "BenchParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 260);
  t.view = ListView::create(t.top, gdi::Rect::fromSize(1, 48, 622, 185), controls::LVS_REPORT,
                            controls::LVS_EX_GRIDLINES | controls::LVS_EX_FULLROWSELECT);
  t.view.setFont(gdi::Font(gdi::FontSpec{"Arial", 14}));
  t.view.insertColumn(0, "Album name", 102);
  t.view.insertColumn(1, "Description", 260);
  t.view.insertColumn(2, "Photos", 60);
  t.view.insertColumn(3, "Album id", 200);
  for (int i = 0; i < rows; ++i) {
    const int row = t.view.addItem("Album " + std::to_string(i));
    t.view.setItemText(row, 1, "Photos of the summer holiday, part " + std::to_string(i));
    t.view.setItemText(row, 2, std::to_string(i % 97));
    t.view.setItemText(row, 3, std::to_string(100000000 + i));
  }
  t.desktop->processPendingMessages();
  return t;
}

void BM_ListViewFill(benchmark::State& state) {
  const int rows = int(state.range(0));
  for (auto _ : state) {
    Table t = makeTable(rows);
    benchmark::DoNotOptimize(t.view.count());
    state.PauseTiming();
    t.desktop.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ListViewFill)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ListViewPaintPage(benchmark::State& state) {
  Table t = makeTable(int(state.range(0)));
  t.desktop->setFocus(t.view.hwnd());
  const int middle = t.view.count() / 2;
  t.view.ensureVisible(middle);
  t.view.setSelected(middle, true);
  for (auto _ : state) {
    t.desktop->invalidateRect(t.view.hwnd(), nullptr, true);
    t.desktop->updateWindow(t.view.hwnd());
  }
  state.counters["rows_per_page"] = t.view.countPerPage();
}
BENCHMARK(BM_ListViewPaintPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ListViewWheelScrollAndPaint(benchmark::State& state) {
  Table t = makeTable(100000);
  t.desktop->setFocus(t.view.hwnd());
  int direction = -1;
  for (auto _ : state) {
    if (t.view.topIndex() == 0) direction = -1;
    if (t.view.topIndex() + t.view.countPerPage() >= t.view.count()) direction = 1;
    t.desktop->sendMessage(t.view.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, direction * WHEEL_DELTA), 0);
    t.desktop->updateWindow(t.view.hwnd());
  }
}
BENCHMARK(BM_ListViewWheelScrollAndPaint)->Unit(benchmark::kMicrosecond);

// The download worker's walk: select the next row of a single-selection table and read the
// selection back, as ItemIndex does.
void BM_ListViewMoveSelection(benchmark::State& state) {
  Table t = makeTable(100000);
  t.desktop->setStyle(t.view.hwnd(), t.desktop->style(t.view.hwnd()) | controls::LVS_SINGLESEL);
  int row = 0;
  for (auto _ : state) {
    row = (row + 1) % t.view.count();
    t.view.setSelected(row, true);
    benchmark::DoNotOptimize(t.view.selectedIndex());
  }
}
BENCHMARK(BM_ListViewMoveSelection)->Unit(benchmark::kMicrosecond);

}  // namespace
