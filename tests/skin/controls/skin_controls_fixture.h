// A form on the headless display (virtual clock, application object) and the skin the program
// ships, loaded into a skin data component, for the skinned controls' tests.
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

namespace skin_test {

inline std::vector<std::uint8_t> ReadShippedSkinStream() {
  std::ifstream in(ALBUMORA_DEFAULT_SKIN_STREAM, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SkinControlsTest : public ::testing::Test {
 protected:
  SkinControlsTest() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1024, 768}, {}});
    screen = headless.get();
    desktop = std::make_unique<user::Desktop>(user::DesktopOptions{clock, std::move(headless)});
    app = classlib::MakeComponent<classlib::TApplication>(nullptr);
    app->Initialize();
    form = new classlib::TForm(app.get());
    form->SetBounds(50, 50, 700, 300);
    stored.CompressedStream = ReadShippedSkinStream();
    data = new skin::TbsSkinData(form);
  }
  ~SkinControlsTest() override {
    app.reset();
    desktop.reset();
  }

  // Loads the shipped skin into data.
  void LoadSkin() {
    data->LoadStoredSkin(stored);
    ASSERT_FALSE(data->SkinEmpty);
  }
  void ShowForm() {
    form->Show();
    Pump();
  }
  void Pump() { app->ProcessMessages(); }
  // Advances the virtual clock, running the timers that fall due on the way.
  void Advance(int ms) {
    clock->advance(ms);
    Pump();
  }
  // The pixels of a control's window as the screen shows them.
  gdi::Bitmap Capture(classlib::TWinControl& control) { return desktop->captureWindow(control.Handle()); }
  gdi::Point At(classlib::TControl& control, gdi::Point client) { return control.ClientToScreen(client); }
  const gdi::Bitmap& ControlsPicture() const { return data->ActivePictures.at(4); }
  // A record's hot and pressed images (empty: missing) and the images a control then shows.
  struct StateImagesCase {
    const char* name;
    gdi::Rect hotImage, pressedImage;
    gdi::Rect showsHot, showsPressed;
  };
  // Rests the pointer on screen point p, then holds the left button down there: whileHot runs
  // in the first state, whilePressed in the second. Then the button is let go and the pointer
  // leaves the form.
  template <class WhileHot, class WhilePressed>
  void HoverThenPress(gdi::Point p, WhileHot whileHot, WhilePressed whilePressed) {
    screen->moveMouse(p);
    Pump();
    whileHot();
    screen->press(p);
    Pump();
    whilePressed();
    screen->release(p);
    screen->moveMouse({900, 700});
    Pump();
  }

  std::shared_ptr<user::VirtualClock> clock = std::make_shared<user::VirtualClock>(1000);
  display::HeadlessDisplay* screen = nullptr;
  std::unique_ptr<user::Desktop> desktop;
  classlib::ComponentPtr<classlib::TApplication> app;
  classlib::TForm* form = nullptr;
  skin::TbsCompressedStoredSkin stored;
  skin::TbsSkinData* data = nullptr;
};

}  // namespace skin_test
