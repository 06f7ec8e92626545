// A form on the headless display (virtual clock, application object) with a stand-in for the
// frame component that owns the form's menu engine, and the skin the program ships, for the
// skinned menus' tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/display/headless_display.h"
#include "platform/user/clock.h"
#include "platform/user/desktop.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_package.h"
#include "skin/menus/skin_menu.h"
#include "skin/menus/skin_menu_host.h"
#include "skin/menus/skin_menu_messages.h"
#include "skin/menus/skin_popup_menu.h"

namespace skin_test {

// Does for the tests what the frame does for a skinned form: owns the engine and counts the
// menu state changes it is told about.
class TestMenuHost : public classlib::TComponent, public skin::SkinMenuHost {
 public:
  explicit TestMenuHost(classlib::TComponent* owner) : classlib::TComponent(owner), menu(new skin::TbsSkinMenu(this)) {}
  skin::TbsSkinMenu& HostSkinMenu() override { return *menu; }
  skin::TbsSkinData* HostMenusSkinData() const override { return menusSkinData; }
  void HostMenuClosed() override { ++closedCalls; }
  void HostMenuOpened() override { ++openedCalls; }

  skin::TbsSkinMenu* menu;
  skin::TbsSkinData* menusSkinData = nullptr;
  int closedCalls = 0;
  int openedCalls = 0;
};

inline std::vector<std::uint8_t> ReadShippedSkinStream() {
  std::ifstream in(ALBUMORA_DEFAULT_SKIN_STREAM, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SkinMenusTest : public ::testing::Test {
 protected:
  SkinMenusTest() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1024, 768}, {0, 0, 1024, 728}});
    screen = headless.get();
    desktop = std::make_unique<user::Desktop>(user::DesktopOptions{clock, std::move(headless)});
    app = classlib::MakeComponent<classlib::TApplication>(nullptr);
    app->Initialize();
    form = new classlib::TForm(app.get());
    form->SetBounds(50, 50, 500, 300);
    host = new TestMenuHost(form);
    engine = host->menu;
    engine->MenuForm = form;
    stored.CompressedStream = ReadShippedSkinStream();
    data = new skin::TbsSkinData(form);
    menu = new skin::TbsSkinPopupMenu(form);
    form->Show();
    Pump();
    // Counts the closing messages the form receives.
    classlib::TWndMethod saved = form->WindowProc;
    form->WindowProc = [this, saved](classlib::TMessage& m) {
      if (m.Msg == skin::WM_SKINMENU_CLOSED) ++formClosedMessages;
      saved(m);
    };
  }
  ~SkinMenusTest() override {
    app.reset();
    desktop.reset();
  }

  void LoadSkin() {
    data->LoadStoredSkin(stored);
    ASSERT_FALSE(data->SkinEmpty);
  }
  void Pump() { app->ProcessMessages(); }
  void Advance(int ms) {
    clock->advance(ms);
    Pump();
  }
  // Adds an item to parent (the menu's root when none); click counts go to clicks[caption].
  classlib::TMenuItem* Add(const std::string& caption, classlib::TMenuItem* parent = nullptr) {
    auto* item = new classlib::TMenuItem(form);
    item->SetCaption(caption);
    item->OnClick = [this, caption](classlib::TObject*) {
      clicked.push_back(caption);
      menuWasOpenAtClick = engine->Showing() || !engine->MenuWindows.empty();
    };
    (parent != nullptr ? parent : menu->Items())->Add(item);
    return item;
  }
  skin::TbsSkinPopupWindow& Level(std::size_t i) { return *engine->MenuWindows.at(i); }
  // The screen point in the middle of item i of level l.
  gdi::Point ItemPoint(std::size_t l, int i) {
    const gdi::Rect r = Level(l).ItemScreenRect(i);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Key(user::UINT vk) {
    screen->pressKey(vk);
    Pump();
  }
  std::vector<int> ActiveIndexes() {
    std::vector<int> out;
    for (const auto& level : engine->MenuWindows) out.push_back(level->ActiveIndex);
    return out;
  }

  std::shared_ptr<user::VirtualClock> clock = std::make_shared<user::VirtualClock>(1000);
  display::HeadlessDisplay* screen = nullptr;
  std::unique_ptr<user::Desktop> desktop;
  classlib::ComponentPtr<classlib::TApplication> app;
  classlib::TForm* form = nullptr;
  TestMenuHost* host = nullptr;
  skin::TbsSkinMenu* engine = nullptr;
  skin::TbsCompressedStoredSkin stored;
  skin::TbsSkinData* data = nullptr;
  skin::TbsSkinPopupMenu* menu = nullptr;
  std::vector<std::string> clicked;
  bool menuWasOpenAtClick = false;
  int formClosedMessages = 0;
};

}  // namespace skin_test
