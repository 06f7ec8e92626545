// Skinned menus and the skinned edit box on the main window: opening a 20-item popup menu
// (items built, window sized and placed, painted, shown, then closed) against the plain menu
// window with the same items; a highlight change on the open skinned menu (the item left and
// the item entered, each drawn at once and through its five morph frames); one morph frame of
// a menu item; and the account box's non-client paint against the plain edit box's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/main_form.h"
#include "bench/main_window_bench.h"
#include "platform/classlib/application.h"
#include "platform/classlib/edit.h"
#include "platform/classlib/form.h"
#include "platform/classlib/menu_presenter.h"
#include "platform/display/headless_display.h"
#include "platform/user/clock.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/system_values.h"
#include "skin/controls/skin_edit.h"
#include "skin/menus/skin_menu.h"
#include "skin/menus/skin_popup_menu.h"

namespace {

using bench::MainWindow;

// A popup menu of the form with 20 items (two of them separators).
template <class Menu>
Menu* MenuOf20(MainWindow& w) {
  auto* menu = new Menu(w.form);
  for (int i = 0; i < 20; ++i) {
    auto* item = new classlib::TMenuItem(w.form);
    item->SetCaption(i % 7 == 6 ? std::string("-") : "Album command &" + std::to_string(i));
    menu->Items()->Add(item);
  }
  return menu;
}

void BM_MenuOpen20Skinned(benchmark::State& state) {
  MainWindow w;
  auto* menu = MenuOf20<skin::TbsSkinPopupMenu>(w);
  menu->SetSkinData(w.form->bsSkinData1);
  skin::TbsSkinMenu& engine = w.form->bsSkinFrame1->SkinMenu();
  for (auto _ : state) {
    menu->Popup(500, 300);
    w.Pump();  // the paint
    engine.CloseMenu();
  }
}
BENCHMARK(BM_MenuOpen20Skinned);

void BM_MenuOpen20Plain(benchmark::State& state) {
  MainWindow w;
  auto* menu = MenuOf20<classlib::TPopupMenu>(w);
  auto* presenter = dynamic_cast<classlib::TMenuWindowPresenter*>(classlib::PopupMenuPresenter());
  for (auto _ : state) {
    menu->Popup(500, 300);
    w.Pump();
    presenter->CloseMenu();
  }
}
BENCHMARK(BM_MenuOpen20Plain);

void BM_MenuHighlightChange(benchmark::State& state) {
  MainWindow w;
  auto* menu = MenuOf20<skin::TbsSkinPopupMenu>(w);
  menu->SetSkinData(w.form->bsSkinData1);
  skin::TbsSkinMenu& engine = w.form->bsSkinFrame1->SkinMenu();
  menu->Popup(500, 300);
  w.Pump();
  skin::TbsSkinPopupWindow& level = *engine.MenuWindows.at(0);
  bool down = true;
  for (auto _ : state) {
    // Down and Up in turn: one item fades out and the next one in, five 20 ms frames each.
    level.HandleKey(down ? user::VK_DOWN : user::VK_UP);
    down = !down;
    w.clock->advance(100);
    w.Pump();
  }
  state.counters["morphing"] = level.ItemViews[0]->Morphs() ? 1 : 0;
}
BENCHMARK(BM_MenuHighlightChange);

void BM_MenuItemMorphFrame(benchmark::State& state) {
  MainWindow w;
  auto* menu = MenuOf20<skin::TbsSkinPopupMenu>(w);
  menu->SetSkinData(w.form->bsSkinData1);
  menu->Popup(500, 300);
  w.Pump();
  skin::TbsSkinMenuItem& item = *w.form->bsSkinFrame1->SkinMenu().MenuWindows.at(0)->ItemViews.at(0);
  item.MorphFactor = 0.4;  // highlighted, on its way in: both looks and their blend
  for (auto _ : state) benchmark::DoNotOptimize(item.Render());
}
BENCHMARK(BM_MenuItemMorphFrame);

void BM_EditNcPaintSkinned(benchmark::State& state) {
  MainWindow w;
  skin::TbsSkinEdit* edit = w.form->bsSkinEdit1;
  if (edit->SkinIndex() == -1) state.SkipWithError("the account box is not skinned");
  for (auto _ : state) w.desktop->sendMessage(edit->WindowHandle(), user::WM_NCPAINT, 1, 0);
}
BENCHMARK(BM_EditNcPaintSkinned);

void BM_EditNcPaintPlain(benchmark::State& state) {
  MainWindow w;
  auto* plain = new classlib::TEdit(w.form);
  plain->SetParent(w.form->bsSkinGroupBox1);
  plain->SetBounds(300, 24, 105, 21);
  w.Pump();
  for (auto _ : state) w.desktop->sendMessage(plain->WindowHandle(), user::WM_NCPAINT, 1, 0);
}
BENCHMARK(BM_EditNcPaintPlain);

}  // namespace
