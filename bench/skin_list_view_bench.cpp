// The skinned tables: one page of the main window's photo table painted (rows from the list
// view record's colours and font) with 100 and with 100,000 rows, scrolled to the middle; the
// skinned header painted section by section; and one step of dragging a skinned scroll bar's
// thumb, alone and attached to the 100,000-row table (which then scrolls with it).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/main_window_bench.h"
#include "platform/controls/list_view.h"
#include "platform/user/messages.h"
#include "skin/controls/skin_list_view.h"
#include "skin/controls/skin_scroll_bar.h"

namespace {

// The main window with its photo table holding rows rows.
struct MainWindow : bench::MainWindow {
  explicit MainWindow(int rows) : table(form->bsSkinListView2) {
    table->Items().BeginUpdate();
    for (int i = 0; i < rows; ++i) {
      // Numbers of one width, so that a page of either table draws the same amount of text.
      const std::string n = std::to_string(1000000 + i).substr(1);
      classlib::TListItem* row = table->Items().Add();
      row->SetCaption("photo " + n);
      row->SubItems().Add("description of photo " + n);
      row->SubItems().Add("waiting");
      row->SubItems().Add("http://127.0.0.1/photos/" + n + ".jpg");
    }
    table->Items().EndUpdate();
    Pump();
  }
  // A vertical skinned bar beside the table.
  skin::TbsSkinScrollBar* AddBar() {
    auto* bar = new skin::TbsSkinScrollBar(form);
    bar->SetParent(form);
    bar->SetKind(skin::sbVertical);
    bar->SetSkinDataName("vscrollbar");
    bar->SetBounds(600, 240, 19, 230);
    bar->SetSkinData(form->bsSkinData1);
    return bar;
  }

  skin::TbsSkinListView* table;
};

void BM_SkinnedTablePagePaint(benchmark::State& state) {
  MainWindow w(int(state.range(0)));
  if (w.table->SkinIndex() == -1) state.SkipWithError("the table is not skinned");
  const controls::ListView view(w.table->Handle());
  view.scroll(0, view.itemRect(0).height() * int(state.range(0) / 2));
  for (auto _ : state) w.table->Repaint();
  state.counters["top"] = view.topIndex();
  state.counters["page"] = view.countPerPage();
}
BENCHMARK(BM_SkinnedTablePagePaint)->Arg(100)->Arg(100000);

void BM_SkinnedTableHeaderPaint(benchmark::State& state) {
  MainWindow w(100);
  const user::HWND header = w.table->HeaderHandle();
  if (!header) state.SkipWithError("no header captured");
  for (auto _ : state) {
    w.desktop->invalidateRect(header, nullptr, true);
    w.desktop->updateWindow(header);
  }
}
BENCHMARK(BM_SkinnedTableHeaderPaint);

// One pointer move while the thumb is held: the position follows (OnChange) and the bar
// repaints; attached, the table scrolls to the new position and repaints its page too.
void BM_ScrollBarDragStep(benchmark::State& state) {
  const bool attached = state.range(0) != 0;
  MainWindow w(attached ? 100000 : 0);
  skin::TbsSkinScrollBar* bar = w.AddBar();
  if (attached) {
    w.table->SetVScrollBar(bar);
  } else {
    bar->SetRange(0, 99999, 13, 0);
  }
  w.Pump();
  if (!bar->Visible()) state.SkipWithError("the bar is hidden");
  const skin::Rect thumb = bar->CalcLayout().parts[skin::TbsSkinScrollBar::kThumb];
  const gdi::Point grip{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  const user::HWND hwnd = bar->Handle();
  w.desktop->sendMessage(hwnd, user::WM_LBUTTONDOWN, user::MK_LBUTTON, user::pointToLParam(grip));
  if (!bar->Dragging()) state.SkipWithError("the thumb is not held");
  int step = 0;
  for (auto _ : state) {
    const gdi::Point to{grip.x, grip.y + 20 + (step++ % 100)};
    w.desktop->sendMessage(hwnd, user::WM_MOUSEMOVE, user::MK_LBUTTON, user::pointToLParam(to));
    w.Pump();
  }
  state.counters["position"] = bar->Position();
  if (attached) state.counters["top"] = controls::ListView(w.table->Handle()).topIndex();
  w.desktop->sendMessage(hwnd, user::WM_LBUTTONUP, 0, user::pointToLParam(grip));
}
BENCHMARK(BM_ScrollBarDragStep)->Arg(0)->Arg(1)->ArgNames({"attached"});

}  // namespace
