// The frame's window states and roll-up driven as a person would: caption buttons clicked,
// system-menu items chosen in the skinned menu opened by a right press on the caption, and
// double-clicks on the caption, on the headless display with a task bar along the bottom.
// After each step the window's bounds, the frame's state and the system menu's items.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/menus.h"
#include "platform/user/system_values.h"
#include "tests/skin/frame/skin_frame_fixture.h"

namespace frame_test {
namespace {

using gdi::Point;
using gdi::Rect;
using skin::TbsFrameState;

// 800 x 600 with a 40-pixel task bar below the work area.
constexpr Rect kWorkArea{0, 0, 800, 560};

class FrameStates : public SkinFrameFixture {
 protected:
  FrameStates() : SkinFrameFixture(display::HeadlessOptions{{800, 600}, kWorkArea}) { ShowSkinned(); }

  struct Window {
    classlib::TForm* form = nullptr;
    skin::TbsSkinFrame* frame = nullptr;
    user::HWND hwnd() const { return form->WindowHandle(); }
  };

  // Another skinned form (the fixture's form is the application's main form).
  Window MakeWindow(Rect bounds, classlib::TFormBorderStyle style = classlib::bsSizeable) {
    Window w;
    app_->CreateForm(w.form);
    w.form->SetBorderStyle(style);
    w.form->SetBounds(bounds.left, bounds.top, bounds.width(), bounds.height());
    w.frame = new skin::TbsSkinFrame(w.form);
    w.frame->SetSkinData(skin_);
    w.form->Show();
    settle();
    return w;
  }

  Rect BoundsOf(const Window& w) const { return desktop_->windowRect(w.hwnd()); }
  Point ObjectCentre(const Window& w, const std::string& name) const {
    for (const auto& o : StateOf(*w.frame).FrameObjects) {
      if (o->IDName != name) continue;
      const Rect r = o->ObjectRect;
      const Rect window = BoundsOf(w);
      return {window.left + r.left + r.width() / 2, window.top + r.top + r.height() / 2};
    }
    ADD_FAILURE() << "no object " << name;
    return {};
  }
  Point Caption(const Window& w) const { return ObjectCentre(w, "caption"); }

  void Click(Point p) {
    settle(1000);
    screen_->click(p);
    settle();
  }
  void DoubleClick(Point p) {
    settle(1000);
    screen_->click(p);
    screen_->click(p);
    settle();
  }

  // The names of the rows of the system menu as a right press on the caption shows it; the
  // menu is left open.
  std::vector<std::string> OpenSystemMenu(const Window& w) {
    settle(1000);  // no double-click with an earlier press
    screen_->click(Caption(w), user::MouseButton::Right);
    settle();
    std::vector<std::string> names;
    skin::TbsSkinMenu& engine = w.frame->SkinMenu();
    if (!engine.Showing() || engine.MenuWindows.empty()) return names;
    for (const auto& view : engine.MenuWindows[0]->ItemViews) {
      names.push_back(view->MenuItem->IsLine() ? "-" : view->MenuItem->Name());
    }
    return names;
  }
  std::vector<std::string> SystemMenuRows(const Window& w) {
    std::vector<std::string> names = OpenSystemMenu(w);
    screen_->pressKey(user::VK_ESCAPE);
    settle();
    EXPECT_FALSE(w.frame->SkinMenu().Showing());
    return names;
  }
  // Opens the system menu and clicks the row of the item named name.
  void ChooseSystemMenuItem(const Window& w, const std::string& name) {
    OpenSystemMenu(w);
    skin::TbsSkinMenu& engine = w.frame->SkinMenu();
    ASSERT_FALSE(engine.MenuWindows.empty());
    const auto& level = *engine.MenuWindows[0];
    for (std::size_t i = 0; i < level.ItemViews.size(); ++i) {
      if (level.ItemViews[i]->MenuItem->Name() != name) continue;
      const Rect r = level.ItemScreenRect(int(i));
      Click({r.left + r.width() / 2, r.top + r.height() / 2});
      return;
    }
    ADD_FAILURE() << "no row " << name;
  }
};

const std::vector<std::string> kNormalRows{"BSF_MINITEM", "BSF_MAXITEM", "BSF_ROLLUP", "-", "BSF_CLOSE"};

TEST_F(FrameStates, TransitionsThroughButtonsSystemMenuAndCaptionDoubleClick) {
  const Rect normal{100, 100, 500, 400};
  const Rect maximized = kWorkArea;
  const Rect bar{0, 560 - 29, 162, 560};
  Window w = MakeWindow(normal);
  int rollEvents = 0;
  w.frame->OnChangeRollUpState = [&](classlib::TObject*) { ++rollEvents; };
  ASSERT_EQ(SystemMenuRows(w), kNormalRows);

  struct Step {
    const char* name;
    std::function<void()> act;
    TbsFrameState state;
    bool rolledUp;
    bool rolledUpWhileMaximized;
    Rect bounds;
    std::vector<std::string> rows;
  } steps[] = {
      {"maximize button", [&] { Click(ObjectCentre(w, "maximizebutton")); }, TbsFrameState::Maximized, false, false,
       maximized, {"BSF_MINITEM", "BSF_RESTORE", "BSF_ROLLUP", "-", "BSF_CLOSE"}},
      {"caption double-click restores", [&] { DoubleClick(Caption(w)); }, TbsFrameState::Normal, false, false, normal,
       kNormalRows},
      {"caption double-click maximizes", [&] { DoubleClick(Caption(w)); }, TbsFrameState::Maximized, false, false,
       maximized, {"BSF_MINITEM", "BSF_RESTORE", "BSF_ROLLUP", "-", "BSF_CLOSE"}},
      {"roll-up button while maximized", [&] { Click(ObjectCentre(w, "rollupbutton")); }, TbsFrameState::Maximized,
       true, true, {0, 0, 800, 29}, {"BSF_MINITEM", "BSF_RESTORE", "-", "BSF_CLOSE"}},
      {"restore item unrolls", [&] { ChooseSystemMenuItem(w, "BSF_RESTORE"); }, TbsFrameState::Maximized, false,
       false, maximized, {"BSF_MINITEM", "BSF_RESTORE", "BSF_ROLLUP", "-", "BSF_CLOSE"}},
      {"restore item restores", [&] { ChooseSystemMenuItem(w, "BSF_RESTORE"); }, TbsFrameState::Normal, false, false,
       normal, kNormalRows},
      {"roll-up item", [&] { ChooseSystemMenuItem(w, "BSF_ROLLUP"); }, TbsFrameState::Normal, true, false,
       {100, 100, 500, 129}, {"BSF_MINITEM", "BSF_MAXITEM", "BSF_RESTORE", "-", "BSF_CLOSE"}},
      {"caption double-click unrolls", [&] { DoubleClick(Caption(w)); }, TbsFrameState::Normal, false, false, normal,
       kNormalRows},
      {"minimize button", [&] { Click(ObjectCentre(w, "minimizebutton")); }, TbsFrameState::Minimized, false, false,
       bar, {"BSF_MAXITEM", "BSF_RESTORE", "-", "BSF_CLOSE"}},
      {"maximize button while minimized", [&] { Click(ObjectCentre(w, "maximizebutton")); },
       TbsFrameState::Maximized, false, false, maximized,
       {"BSF_MINITEM", "BSF_RESTORE", "BSF_ROLLUP", "-", "BSF_CLOSE"}},
      {"minimize item", [&] { ChooseSystemMenuItem(w, "BSF_MINITEM"); }, TbsFrameState::Minimized, false, false, bar,
       {"BSF_MAXITEM", "BSF_RESTORE", "-", "BSF_CLOSE"}},
      {"caption double-click on the bar restores the first bounds", [&] { DoubleClick(Caption(w)); },
       TbsFrameState::Normal, false, false, normal, kNormalRows},
      {"maximize item", [&] { ChooseSystemMenuItem(w, "BSF_MAXITEM"); }, TbsFrameState::Maximized, false, false,
       maximized, {"BSF_MINITEM", "BSF_RESTORE", "BSF_ROLLUP", "-", "BSF_CLOSE"}},
      {"maximize button restores", [&] { Click(ObjectCentre(w, "maximizebutton")); }, TbsFrameState::Normal, false,
       false, normal, kNormalRows},
      {"minimize button, then again to restore",
       [&] {
         Click(ObjectCentre(w, "minimizebutton"));
         Click(ObjectCentre(w, "minimizebutton"));
       },
       TbsFrameState::Normal, false, false, normal, kNormalRows},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(w.frame->FrameState(), step.state);
    EXPECT_EQ(w.frame->RolledUp(), step.rolledUp);
    EXPECT_EQ(StateOf(*w.frame).RolledUpWhileMaximized, step.rolledUpWhileMaximized);
    EXPECT_EQ(BoundsOf(w), step.bounds);
    EXPECT_EQ(StateOf(*w.frame).RestoreBounds.has_value(), step.state != TbsFrameState::Normal);
    // The form's own window state is never touched.
    EXPECT_EQ(w.form->WindowState(), classlib::wsNormal);
    EXPECT_EQ(SystemMenuRows(w), step.rows);
  }
  EXPECT_EQ(rollEvents, 4);
}

TEST_F(FrameStates, RolledUpOrMinimizedFrameAnswersOnlyCaptionAndObjects) {
  Window w = MakeWindow({100, 100, 500, 400});
  const auto hit = [&](Point window) {
    const Rect r = BoundsOf(w);
    return int(user::SendMessage(w.hwnd(), user::WM_NCHITTEST, 0, user::pointToLParam({r.left + window.x, r.top + window.y})));
  };
  ASSERT_EQ(hit({398, 150}), skin::kHtRight);  // sizeable: the right border sizes
  w.frame->SetRollUpState(true);
  settle();
  EXPECT_EQ(BoundsOf(w).height(), 29);
  EXPECT_EQ(hit({50, 10}), skin::kHtCaption);
  EXPECT_EQ(hit({398, 14}), skin::kHtObject);
  EXPECT_EQ(hit({1, 14}), skin::kHtObject);
  // Rolling up again keeps the height to come back to.
  w.frame->SetRollUpState(true);
  w.frame->SetRollUpState(false);
  settle();
  EXPECT_EQ(BoundsOf(w).height(), 300);
  EXPECT_EQ(hit({398, 150}), skin::kHtRight);

  // Without the roll-up icon, and while minimized, rolling up is refused.
  w.frame->SetBorderIcons({skin::biSystemMenu, skin::biMinimize});
  w.frame->SetRollUpState(true);
  EXPECT_FALSE(w.frame->RolledUp());
  w.frame->SetBorderIcons({skin::biSystemMenu, skin::biMinimize, skin::biRollUp});
  w.frame->SetFrameState(TbsFrameState::Minimized);
  settle();
  w.frame->SetRollUpState(true);
  EXPECT_FALSE(w.frame->RolledUp());
  EXPECT_EQ(hit({398, 14}), skin::kHtObject);
  EXPECT_EQ(hit({50, 10}), skin::kHtCaption);
}

TEST_F(FrameStates, MinimizedWindowsLineUpFromTheBottomLeftCorner) {
  // 162-pixel bars in an 800-pixel work area: four a row, the fifth a row higher.
  const std::vector<Point> expected{{0, 531}, {162, 531}, {324, 531}, {486, 531}, {0, 502}};
  std::vector<Window> windows;
  for (int i = 0; i < int(expected.size()); ++i) {
    const Point at{(i % 4) * 200, (i / 4) * 200};
    windows.push_back(MakeWindow({at.x, at.y, at.x + 200, at.y + 150}));
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    Click(ObjectCentre(windows[i], "minimizebutton"));
    EXPECT_EQ(BoundsOf(windows[i]), (Rect{expected[i].x, expected[i].y, expected[i].x + 162, expected[i].y + 29})) << i;
  }
  // A restored bar leaves its place to the next one minimized.
  windows[1].frame->SetFrameState(TbsFrameState::Normal);
  settle();
  Window late = MakeWindow({300, 300, 500, 450});
  late.frame->SetFrameState(TbsFrameState::Minimized);
  settle();
  EXPECT_EQ(BoundsOf(late).topLeft(), (Point{162, 531}));
  // The main form is not minimized into a bar: the application minimizes instead.
  frame_->SetFrameState(TbsFrameState::Minimized);
  pump();
  EXPECT_TRUE(app_->Minimized());
  EXPECT_EQ(frame_->FrameState(), TbsFrameState::Normal);
  EXPECT_FALSE(state().RestoreBounds.has_value());
}

TEST_F(FrameStates, SizeLimitsHoldDuringALiveResizeAndInMaximize) {
  Window w = MakeWindow({100, 100, 500, 400});
  w.frame->MinWidth = 300;
  w.frame->MinHeight = 200;
  w.frame->MaxWidth = 500;
  w.frame->MaxHeight = 350;
  struct Case {
    const char* name;
    Point corner;  // where the drag starts, in window coordinates
    Point by;
    gdi::Size expected;
  } cases[] = {
      {"bottom-right corner outward past the maximum", {397, 297}, {300, 300}, {500, 350}},
      {"bottom-right corner inward past the minimum", {397, 297}, {-300, -300}, {300, 200}},
      {"within the limits", {397, 297}, {50, 20}, {450, 320}},
      {"right border inward past the minimum", {398, 150}, {-250, 0}, {300, 300}},
  };
  for (const Case& c : cases) {
    w.form->SetBounds(100, 100, 400, 300);
    settle(1000);
    const Point from{100 + c.corner.x, 100 + c.corner.y};
    screen_->drag(from, {from.x + c.by.x, from.y + c.by.y}, 6);
    settle();
    EXPECT_EQ(BoundsOf(w).size(), c.expected) << c.name;
    EXPECT_EQ(BoundsOf(w).topLeft(), (Point{100, 100})) << c.name;
  }
  // The skin's own minimum stays below the frame's: a rolled-up frame ignores MinHeight.
  w.frame->SetRollUpState(true);
  settle();
  EXPECT_EQ(BoundsOf(w).height(), 29);
  w.frame->SetRollUpState(false);
  settle();
  // Maximizing fills the work area only up to MaxWidth x MaxHeight.
  w.frame->SetFrameState(TbsFrameState::Maximized);
  settle();
  EXPECT_EQ(BoundsOf(w), (Rect{0, 0, 500, 350}));
  // A skin loaded into a form smaller than the minimum enlarges it.
  w.frame->SetFrameState(TbsFrameState::Normal);
  w.frame->MinWidth = w.frame->MinHeight = 0;
  w.frame->SetSkinData(nullptr);
  w.form->SetBounds(100, 100, 130, 20);
  settle();
  w.frame->MinWidth = 250;
  w.frame->SetSkinData(skin_);
  settle();
  EXPECT_EQ(BoundsOf(w).size(), (gdi::Size{250, 29}));
}

}  // namespace
}  // namespace frame_test
