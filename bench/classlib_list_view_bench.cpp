// The class library's list view component filled the way the program fills its tables: per row
// Items().Add(), the caption, then three sub-items, into a shown report-view window on the
// headless display, row by row and bracketed by BeginUpdate/EndUpdate. The row counts go from
// 1,000 to 100,000 so that the fitted complexity shows whether the time per row stays flat.
// Also: walking the single selection down a 100,000-row table row by row (the downloader's
// step from one photo to the next) and changing one cell of every row of a full table.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/classlib/list_view.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"

namespace {

using namespace classlib;

// A form with a four-column report list view, shown on its own headless desktop.
struct Table {
  Table() {
    desktop = std::make_unique<user::Desktop>(
        user::DesktopOptions{std::make_shared<user::VirtualClock>(),
                             std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{800, 600}, {}})});
    app = MakeComponent<TApplication>(nullptr);
    app->Initialize();
    app->CreateForm(form);
    form->SetBounds(0, 0, 640, 300);
    list = new TListView(form);
    list->SetParent(form);
    list->SetBounds(0, 0, 620, 280);
    list->SetViewStyle(vsReport);
    for (const char* caption : {"Name", "Description", "Total", "Id"}) list->Columns().Add()->SetCaption(caption);
    form->Show();
    app->ProcessMessages();
  }
  ~Table() {
    app.reset();
    desktop.reset();
  }
  void Fill(int rows) {
    for (int i = 0; i < rows; ++i) {
      TListItem* row = list->Items().Add();
      row->SetCaption("album " + std::to_string(i));
      row->SubItems().Add("photos of the summer holiday, part " + std::to_string(i));
      row->SubItems().Add(std::to_string(i % 97));
      row->SubItems().Add(std::to_string(1000000000 + i));
    }
  }

  std::unique_ptr<user::Desktop> desktop;
  ComponentPtr<TApplication> app;
  TForm* form = nullptr;
  TListView* list = nullptr;
};

void BM_ClasslibListViewFill(benchmark::State& state) {
  const int rows = int(state.range(0));
  const bool bracketed = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<Table>();
    state.ResumeTiming();
    if (bracketed) table->list->Items().BeginUpdate();
    table->Fill(rows);
    if (bracketed) table->list->Items().EndUpdate();
    state.PauseTiming();
    if (table->list->Items().Count() != rows) state.SkipWithError("rows missing");
    table.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(rows);
  state.counters["ns_per_row"] =
      benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClasslibListViewFill)
    ->ArgNames({"rows", "bracketed"})
    ->ArgsProduct({{1000, 10000, 100000}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ClasslibListViewFill)
    ->ArgNames({"rows", "bracketed"})
    ->ArgsProduct({{1000, 10000, 100000}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The downloader's walk: select row k + 1 after row k, asking for the selected index each time.
void BM_ClasslibListViewSelectionWalk(benchmark::State& state) {
  constexpr int kRows = 100000;
  Table table;
  table.Fill(kRows);
  for (auto _ : state) {
    table.list->SetSelected(table.list->Items()[0]);
    for (int index = table.list->ItemIndex(); index + 1 < kRows; index = table.list->ItemIndex()) {
      table.list->SetSelected(table.list->Items()[index + 1]);
    }
    if (table.list->Selected() != table.list->Items()[kRows - 1]) state.SkipWithError("walk stopped early");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ClasslibListViewSelectionWalk)->Unit(benchmark::kMillisecond);

// The downloader's label in a row: one sub-item of every row of a full table changed.
void BM_ClasslibListViewCellChanges(benchmark::State& state) {
  constexpr int kRows = 100000;
  Table table;
  table.Fill(kRows);
  TListItems& items = table.list->Items();
  int round = 0;
  for (auto _ : state) {
    const std::string text = "done " + std::to_string(round++);
    for (int i = 0; i < kRows; ++i) items[i]->SubItems().SetStrings(1, text);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ClasslibListViewCellChanges)->Unit(benchmark::kMillisecond);

}  // namespace
