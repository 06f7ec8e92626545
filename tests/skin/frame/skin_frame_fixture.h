// A form with a TbsSkinFrame on the headless display with a virtual clock, skinned with the
// in-memory test skin; the skin data announces its changes to the application's forms.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/classlib/menus.h"
#include "platform/display/headless_display.h"
#include "platform/user/api.h"
#include "platform/user/desktop.h"
#include "skin/data/effect_bmp.h"
#include "skin/data/skin_data.h"
#include "skin/frame/application_skin_forms.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/skin_frame.h"
#include "tests/skin/frame/frame_test_skin.h"

namespace frame_test {

class SkinFrameFixture : public ::testing::Test {
 protected:
  SkinFrameFixture() : SkinFrameFixture(display::HeadlessOptions{{800, 600}, {}}) {}
  explicit SkinFrameFixture(display::HeadlessOptions screen) {
    auto headless = std::make_unique<display::HeadlessDisplay>(screen);
    screen_ = headless.get();
    desktop_ = std::make_unique<user::Desktop>(user::DesktopOptions{clock_, std::move(headless)});
    app_ = classlib::MakeComponent<classlib::TApplication>(nullptr);
    app_->Initialize();
    forms_ = std::make_unique<skin::ApplicationSkinFormsInstallation>(*app_);
    app_->CreateForm(form_);
    form_->SetBorderStyle(classlib::bsSingle);
    form_->SetBounds(100, 100, 400, 300);
    frame_ = new skin::TbsSkinFrame(form_);
    skin_ = new skin::TbsSkinData(form_);
    skin_->SetOwnerForm(skin::ApplicationSkinForms::HandleOf(form_));
  }
  ~SkinFrameFixture() override {
    app_.reset();
    forms_.reset();
    desktop_.reset();
  }

  // Fills the skin and announces it, as loading a stored skin does.
  template <class Change>
  void LoadSkin(Change change) {
    skin_->SkinEmpty = true;
    skin_->BroadcastSkinMessage(skin::WM_SKINDATA_BEFORE_CHANGE);
    FillTestSkin(*skin_);
    change(*skin_);
    skin_->BroadcastSkinMessage(skin::WM_SKINDATA_CHANGED);
    skin_->BroadcastSkinMessage(skin::WM_SKINDATA_AFTER_CHANGE);
    pump();
  }
  void LoadSkin() {
    LoadSkin([](skin::TbsSkinData&) {});
  }
  // Shows the form skinned with the test skin and lets the caption finish its blend.
  void ShowSkinned() {
    FillTestSkin(*skin_);
    frame_->SetSkinData(skin_);
    form_->Show();
    settle();
  }
  void pump() { app_->ProcessMessages(); }
  // Runs the clock on until every blend and poll has had its turn.
  void settle(int ms = 200) {
    pump();
    clock_->advance(ms);
    pump();
  }
  user::HWND hwnd() const { return form_->WindowHandle(); }
  gdi::Bitmap shot() const { return desktop_->captureWindow(hwnd()); }
  gdi::Pixel at(const gdi::Bitmap& b, int x, int y) const { return b.pixelAt(x, y) & 0xFFFFFF; }
  // The rows of the frame's open skinned menu: caption, with the short-cut text after a tab.
  std::vector<std::string> ShownMenuRows() {
    std::vector<std::string> rows;
    skin::TbsSkinMenu& engine = frame_->SkinMenu();
    if (!engine.Showing() || engine.MenuWindows.empty()) return rows;
    for (const auto& view : engine.MenuWindows[0]->ItemViews) {
      const classlib::TMenuItem& item = *view->MenuItem;
      rows.push_back(item.ShortCut() != 0 ? item.Caption() + "\t" + item.ShortCutText() : item.Caption());
    }
    return rows;
  }
  // What the frame keeps inside (frame_internals.h): its objects, hot object, menu and window
  // state, timers.
  static skin::FrameInternalState& StateOf(skin::TbsSkinFrame& frame) {
    return skin::FrameInternals(frame).State();
  }
  skin::FrameInternalState& state() const { return StateOf(*frame_); }
  skin::FrameInternals internals() const { return skin::FrameInternals(*frame_); }
  gdi::Point screenOf(gdi::Point windowPoint) const {
    const gdi::Rect r = desktop_->windowRect(hwnd());
    return {r.left + windowPoint.x, r.top + windowPoint.y};
  }

  std::shared_ptr<user::VirtualClock> clock_ = std::make_shared<user::VirtualClock>(0);
  display::HeadlessDisplay* screen_ = nullptr;
  std::unique_ptr<user::Desktop> desktop_;
  classlib::ComponentPtr<classlib::TApplication> app_;
  std::unique_ptr<skin::ApplicationSkinFormsInstallation> forms_;
  classlib::TForm* form_ = nullptr;
  skin::TbsSkinFrame* frame_ = nullptr;
  skin::TbsSkinData* skin_ = nullptr;
};

}  // namespace frame_test
