// Which control the pointer is over, as controls hear it: the order of enter and leave across
// siblings, graphic children and nested windows, a press holding the pointer, leaving the
// window, and a hovered control going away; driven by real pointer moves on the headless display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/classlib/image.h"
#include "platform/classlib/panel.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"

namespace classlib {
namespace {

// form (at 100,100, 400x300) holds panel (10,10 300x200); the panel holds two graphic
// children, image1 (10,10 50x50) and image2 (70,10 50x50), and a windowed child inner
// (150,10 100x100).
class MouseHover : public ::testing::Test {
 protected:
  MouseHover() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1024, 768}, {}});
    screen = headless.get();
    desktop = std::make_unique<user::Desktop>(user::DesktopOptions{clock, std::move(headless)});
    app = MakeComponent<TApplication>(nullptr);
    app->Initialize();
    form = new TForm(app.get());
    form->SetBounds(100, 100, 400, 300);
    panel = Add(new TPanel(form), form, "panel", {10, 10, 300, 200});
    image1 = Add(new TImage(form), panel, "image1", {10, 10, 50, 50});
    image2 = Add(new TImage(form), panel, "image2", {70, 10, 50, 50});
    inner = Add(new TPanel(form), panel, "inner", {150, 10, 100, 100});
    Watch(form, "form");
    form->Show();
    Pump();
    log.clear();
  }
  ~MouseHover() override {
    app.reset();
    desktop.reset();
  }

  struct Bounds {
    int left, top, width, height;
  };
  template <class T>
  T* Add(T* control, TWinControl* parent, const std::string& name, Bounds b) {
    control->SetParent(parent);
    control->SetBounds(b.left, b.top, b.width, b.height);
    Watch(control, name);
    return control;
  }
  void Watch(TControl* control, const std::string& name) {
    control->OnMouseEnter = [this, name](TObject*) { log.push_back("+" + name); };
    control->OnMouseLeave = [this, name](TObject*) { log.push_back("-" + name); };
  }
  // Moves the pointer to a point of control's client area and says what was heard.
  std::string MoveTo(TControl* control, gdi::Point client) { return MoveToScreen(control->ClientToScreen(client)); }
  std::string MoveToScreen(gdi::Point screenPoint) {
    screen->moveMouse(screenPoint);
    return Heard();
  }
  std::string Heard() {
    Pump();
    std::string heard;
    for (const std::string& e : log) heard += (heard.empty() ? "" : " ") + e;
    log.clear();
    return heard;
  }
  void Pump() { app->ProcessMessages(); }

  std::shared_ptr<user::VirtualClock> clock = std::make_shared<user::VirtualClock>(1000);
  display::HeadlessDisplay* screen = nullptr;
  std::unique_ptr<user::Desktop> desktop;
  ComponentPtr<TApplication> app;
  TForm* form = nullptr;
  TPanel* panel = nullptr;
  TImage* image1 = nullptr;
  TImage* image2 = nullptr;
  TPanel* inner = nullptr;
  std::vector<std::string> log;
};

TEST_F(MouseHover, EnterAndLeaveComeInnermostLeavingFirstThenOutermostEntering) {
  const gdi::Point outside{900, 700};
  struct Step {
    const char* name;
    TControl* control;  // nullptr: the screen point outside
    gdi::Point at;
    const char* heard;
  };
  const Step steps[] = {
      {"onto the form", form, {350, 250}, "+form"},
      {"onto the panel", panel, {5, 150}, "-form +panel"},
      {"onto a graphic child", image1, {5, 5}, "+image1"},
      {"within it", image1, {20, 20}, ""},
      {"onto its sibling", image2, {5, 5}, "-image1 +image2"},
      {"onto a nested window", inner, {5, 5}, "-image2 -panel +inner"},
      {"back onto the panel", panel, {5, 150}, "-inner +panel"},
      {"from outside straight onto a graphic child", nullptr, outside, "-panel"},
      {"", image2, {5, 5}, "+panel +image2"},
      {"out of the window from a graphic child", nullptr, outside, "-image2 -panel"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(step.control != nullptr ? MoveTo(step.control, step.at) : MoveToScreen(step.at), step.heard);
  }
  MoveTo(image1, {5, 5});
  EXPECT_TRUE(image1->MouseInControl());
  EXPECT_TRUE(panel->MouseInControl());  // the graphic child's window holds the pointer too
  EXPECT_FALSE(image2->MouseInControl());
  EXPECT_FALSE(form->MouseInControl());
}

TEST_F(MouseHover, APressKeepsThePointerWithThePressedControlUntilItsRelease) {
  struct Case {
    const char* name;
    TControl* pressed;
    TControl* over;  // where the press drags to and is released
    gdi::Point at;
    const char* afterRelease;  // heard at the first move after the release
  };
  const Case cases[] = {
      {"a graphic child dragged onto its sibling", image1, image2, {5, 5}, "-image1 +image2"},
      {"a window dragged onto its parent", inner, panel, {5, 150}, "-inner +panel"},
      {"a window dragged off the program", inner, nullptr, {900, 700}, "-inner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gdi::Point from = c.pressed->ClientToScreen({5, 5});
    const gdi::Point to = c.over != nullptr ? c.over->ClientToScreen(c.at) : c.at;
    MoveToScreen(from);
    clock->advance(1000);  // a press, not the second of a double click
    screen->press(from);
    EXPECT_EQ(MoveToScreen(to), "");
    EXPECT_TRUE(c.pressed->MouseInControl());
    screen->release(to);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(MoveToScreen({to.x + 1, to.y}), c.afterRelease);
  }
}

TEST_F(MouseHover, AHoveredControlThatGoesAwayHearsNothingAndTheNextOneEnters) {
  MoveTo(image1, {5, 5});
  delete image1;
  EXPECT_EQ(Heard(), "");
  EXPECT_TRUE(panel->MouseInControl());
  EXPECT_EQ(MoveTo(image2, {5, 5}), "+image2");
  delete panel;  // with the hovered graphic child inside it
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(MoveTo(form, {350, 250}), "+form");
}

}  // namespace
}  // namespace classlib
