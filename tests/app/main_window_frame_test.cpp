// The main window's skinned frame from its stored layout: bsSkinFrame1 with the stored values,
// the window's size around the stored client size, the frame objects' places, hit codes of a
// window that is not sizeable, the mask's shape and the frame picture's pixels on the window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_classes.h"
#include "app/main_form.h"
#include "platform/classlib/application.h"
#include "platform/display/headless_display.h"
#include "platform/user/api.h"
#include "platform/user/desktop.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_file.h"
#include "skin/data/skin_object_records.h"
#include "skin/frame/skin_frame.h"
#include "skin/frame/skin_hint.h"
#include "skin/menus/skin_popup_menu.h"

namespace app {
namespace {

using gdi::Point;
using gdi::Rect;

class MainWindowFrame : public ::testing::Test {
 protected:
  MainWindowFrame() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1280, 1024}, {}});
    screen_ = headless.get();
    user::DesktopOptions options;
    options.clock = clock_;
    options.display = std::move(headless);
    desktop_ = std::make_unique<user::Desktop>(std::move(options));
    RegisterAppClasses();
    application_ = classlib::MakeComponent<classlib::TApplication>(nullptr);
    classlib::Application->Initialize();
    classlib::Application->CreateForm(Form1);
    form_ = Form1;
    form_->Show();
    classlib::Application->ProcessMessages();
    clock_->advance(200);
    classlib::Application->ProcessMessages();
  }
  ~MainWindowFrame() override {
    application_.reset();
    desktop_.reset();
  }
  user::HWND hwnd() const { return form_->WindowHandle(); }
  int hitAt(Point window) {
    const Rect r = desktop_->windowRect(hwnd());
    return int(user::SendMessage(hwnd(), user::WM_NCHITTEST, 0, user::pointToLParam({r.left + window.x, r.top + window.y})));
  }

  void settle(int ms = 1000) {
    classlib::Application->ProcessMessages();
    clock_->advance(ms);
    classlib::Application->ProcessMessages();
  }
  Point screenAt(Point window) const {
    const Rect r = desktop_->windowRect(hwnd());
    return {r.left + window.x, r.top + window.y};
  }
  // The system menu a right press on the caption opens: its rows, with short-cut texts.
  std::vector<std::string> openSystemMenu() {
    settle();
    screen_->click(screenAt({300, 10}), user::MouseButton::Right);
    settle(50);
    std::vector<std::string> rows;
    skin::TbsSkinMenu& engine = form_->bsSkinFrame1->SkinMenu();
    if (!engine.Showing() || engine.MenuWindows.empty()) return rows;
    for (const auto& view : engine.MenuWindows[0]->ItemViews) {
      const classlib::TMenuItem& item = *view->MenuItem;
      rows.push_back(item.ShortCut() != 0 ? item.Caption() + "\t" + item.ShortCutText() : item.Caption());
    }
    return rows;
  }
  // Opens the system menu and clicks its row with that caption.
  void chooseSystemMenuRow(const std::string& caption) {
    openSystemMenu();
    skin::TbsSkinMenu& engine = form_->bsSkinFrame1->SkinMenu();
    ASSERT_FALSE(engine.MenuWindows.empty());
    const auto& level = *engine.MenuWindows[0];
    for (std::size_t i = 0; i < level.ItemViews.size(); ++i) {
      if (level.ItemViews[i]->MenuItem->Caption() != caption) continue;
      const Rect r = level.ItemScreenRect(int(i));
      screen_->click({r.left + r.width() / 2, r.top + r.height() / 2});
      settle(50);
      return;
    }
    ADD_FAILURE() << "no row " << caption;
  }
  void doubleClickCaption() {
    settle();
    screen_->click(screenAt({300, 10}));
    screen_->click(screenAt({300, 10}));
    settle(50);
  }

  std::shared_ptr<user::VirtualClock> clock_ = std::make_shared<user::VirtualClock>(0);
  display::HeadlessDisplay* screen_ = nullptr;
  std::unique_ptr<user::Desktop> desktop_;
  classlib::ComponentPtr<classlib::TApplication> application_;
  TForm1* form_ = nullptr;
};

TEST_F(MainWindowFrame, LayoutListsTheFrameFirstWithItsStoredValues) {
  skin::TbsSkinFrame* frame = form_->bsSkinFrame1;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(form_->Components(0), frame);
  EXPECT_EQ(frame->SkinData(), form_->bsSkinData1);
  EXPECT_EQ(frame->MenusSkinData(), form_->bsSkinData1);
  EXPECT_EQ(frame->SystemMenu(), form_->bsSkinPopupMenu1);
  EXPECT_EQ(frame->BorderIcons(), (skin::TbsBorderIcons{skin::biSystemMenu, skin::biMinimize, skin::biRollUp}));
  EXPECT_EQ(frame->DefCaptionFont().Name(), "Arial");
  EXPECT_EQ(frame->DefCaptionFont().Height(), 14);
  EXPECT_TRUE(frame->DefCaptionFont().Style().Contains(classlib::fsBold));
  EXPECT_EQ(frame->DefCaptionFont().Color(), classlib::clBtnText);
  EXPECT_EQ(frame->DefInActiveCaptionFont().Color(), classlib::clBtnShadow);
  EXPECT_TRUE(frame->UseDefaultSysMenu);
  EXPECT_TRUE(frame->UseDefaultObjectHint);
  EXPECT_TRUE(frame->ShowObjectHint);
  EXPECT_EQ(frame->SkinHint(), form_->bsSkinHint1);
  EXPECT_EQ(form_->bsSkinHint1->SkinData(), form_->bsSkinData1);
  EXPECT_EQ(frame->MagneticSize, 5);
  EXPECT_EQ(frame->AlphaBlendValue(), 200);
  EXPECT_EQ(frame->DefMenuItemHeight(), 20);
  EXPECT_EQ(frame->ClientWidth, 0);
  EXPECT_EQ(frame->ClientHeight, 0);
  EXPECT_TRUE(frame->Skinned());
}

TEST_F(MainWindowFrame, WindowIsTheStoredClientSizePlusTheSkinsFrame) {
  EXPECT_EQ(desktop_->windowRect(hwnd()), Rect::fromSize(403, 185, 633, 527));
  EXPECT_EQ(desktop_->clientRectInWindow(hwnd()), (Rect{5, 24, 628, 522}));
  EXPECT_EQ(form_->ClientWidth(), 623);
  EXPECT_EQ(form_->ClientHeight(), 498);

  const skin::FrameInternalState& state = skin::FrameInternals(*form_->bsSkinFrame1).State();
  struct Place {
    const char* name;
    bool visible;
    Rect rect;
  } places[] = {{"caption", true, {24, 3, 560, 21}},        {"closebutton", true, {611, 5, 625, 19}},
                {"minimizebutton", true, {596, 5, 610, 19}}, {"maximizebutton", false, {}},
                {"rollupbutton", true, {581, 5, 595, 19}},   {"sysmenubutton", true, {6, 5, 20, 19}}};
  ASSERT_EQ(state.FrameObjects.size(), std::size(places));
  for (std::size_t i = 0; i < std::size(places); ++i) {
    const skin::TbsActiveSkinObject& object = *state.FrameObjects[i];
    EXPECT_EQ(object.IDName, places[i].name);
    EXPECT_EQ(object.IsVisible, places[i].visible) << places[i].name;
    if (places[i].visible) {
      EXPECT_EQ(object.ObjectRect, places[i].rect) << places[i].name;
    }
  }
  // The built-in hint texts replace the skin's own.
  EXPECT_EQ(state.FrameObjects[1]->HintText, "关闭");
  EXPECT_EQ(state.FrameObjects[5]->HintText, "系统菜单");
}

TEST_F(MainWindowFrame, MovedToADenserScreenTheWindowWearsItsSkinThereAndComesBackTheSame) {
  // A display that learns the window moved to a 1.5x monitor tells it; the frame wears the skin
  // at 1.5x and the form scales its layout, so the stored client size scales exactly and the
  // frame around it is the skin's, scaled edge by edge.
  desktop_->setWindowDpi(hwnd(), 144);
  settle();
  EXPECT_EQ(form_->bsSkinData1->ScaleFactor(), 1.5);
  EXPECT_EQ(form_->ClientWidth(), 935);
  EXPECT_EQ(form_->ClientHeight(), 747);
  EXPECT_EQ(desktop_->windowRect(hwnd()), Rect::fromSize(403, 185, 950, 790));
  EXPECT_EQ(desktop_->clientRectInWindow(hwnd()), (Rect{8, 36, 943, 783}));
  EXPECT_EQ(form_->bsSkinButton1->BoundsRect(), (Rect{299, 33, 408, 70}));  // the skin's 25 rows, scaled
  const skin::FrameInternalState& state = skin::FrameInternals(*form_->bsSkinFrame1).State();
  EXPECT_EQ(state.FrameObjects[1]->ObjectRect, (Rect{917, 8, 938, 29}));  // the close button
  EXPECT_EQ(hitAt({927, 18}), skin::kHtObject);
  EXPECT_EQ(hitAt({450, 15}), skin::kHtCaption);
  EXPECT_EQ(hitAt({450, 450}), skin::kHtClient);

  desktop_->setWindowDpi(hwnd(), 96);
  settle();
  EXPECT_EQ(form_->bsSkinData1->ScaleFactor(), 1.0);
  EXPECT_EQ(desktop_->windowRect(hwnd()), Rect::fromSize(403, 185, 633, 527));
  EXPECT_EQ(desktop_->clientRectInWindow(hwnd()), (Rect{5, 24, 628, 522}));
  EXPECT_EQ(form_->bsSkinButton1->BoundsRect(), Rect::fromSize(199, 22, 73, 25));
  EXPECT_EQ(state.FrameObjects[1]->ObjectRect, (Rect{611, 5, 625, 19}));
}

// The layout's stored skin keeps the shipped skin's native art apart (a resource of its own):
// its stream holds none, worn at 1x nothing of the art is read, and worn at 2x the window wears
// exactly the pictures the whole shipped skin file gives at 2x.
TEST_F(MainWindowFrame, NativeArtIsApartFromTheLayoutAndReadOnlyAboveOne) {
  skin::TbsSkinData& data = *form_->bsSkinData1;
  skin::TbsCompressedStoredSkin layoutCopy;
  layoutCopy.CompressedStream = form_->bsCompressedStoredSkin1->CompressedStream;
  EXPECT_TRUE(layoutCopy.TakeNativeArt().empty());
  EXPECT_FALSE(data.NativeArtRead());

  desktop_->setWindowDpi(hwnd(), 192);
  settle();
  ASSERT_EQ(data.ScaleFactor(), 2.0);
  EXPECT_TRUE(data.NativeArtRead());

  class NoForms final : public skin::SkinFormRegistry {
   public:
    std::vector<skin::SkinFormHandle> Forms() const override { return {}; }
    void SendToForm(skin::SkinFormHandle, std::uint32_t, std::uintptr_t, std::intptr_t) override {}
  } nobody;
  skin::TbsCompressedStoredSkin whole;
  skin::ReadSkinFile(whole, ALBUMORA_DEFAULT_SKIN_FILE);
  skin::TbsSkinData shipped;
  shipped.SetFormRegistry(&nobody);
  shipped.SetScaleFactor(2);
  shipped.LoadStoredSkin(whole);
  EXPECT_TRUE(data.Picture == shipped.Picture);
  EXPECT_TRUE(data.Mask == shipped.Mask);
  ASSERT_EQ(data.ActivePictures.size(), shipped.ActivePictures.size());
  for (std::size_t i = 0; i < data.ActivePictures.size(); ++i) {
    EXPECT_TRUE(data.ActivePictures[i] == shipped.ActivePictures[i]) << "further picture " << i;
  }
}

TEST_F(MainWindowFrame, NotSizeableCaptionMovesButtonsAreObjectsClientIsClient) {
  EXPECT_EQ(hitAt({300, 10}), skin::kHtCaption);
  EXPECT_EQ(hitAt({615, 10}), skin::kHtObject);
  EXPECT_EQ(hitAt({10, 10}), skin::kHtObject);
  EXPECT_EQ(hitAt({300, 300}), skin::kHtClient);
  EXPECT_EQ(hitAt({2, 300}), skin::kHtObject);
  // Nowhere a sizing code, not even at the edges and corners.
  for (int x = 0; x < 633; x += 3) {
    for (const int y : {0, 1, 2, 524, 525, 526}) {
      const int code = hitAt({x, y});
      EXPECT_FALSE(code >= skin::kHtLeft && code <= skin::kHtBottomRight) << x << "," << y;
    }
  }
  for (int y = 0; y < 527; y += 3) {
    for (const int x : {0, 2, 630, 632}) {
      const int code = hitAt({x, y});
      EXPECT_FALSE(code >= skin::kHtLeft && code <= skin::kHtBottomRight) << x << "," << y;
    }
  }

  // Dragging the caption moves the window.
  const Rect before = desktop_->windowRect(hwnd());
  screen_->drag({before.left + 300, before.top + 10}, {before.left + 340, before.top + 60});
  classlib::Application->ProcessMessages();
  EXPECT_EQ(desktop_->windowRect(hwnd()), before.offsetBy(40, 50));
}

TEST_F(MainWindowFrame, ShapeAndPixelsComeFromTheSkinsPictures) {
  const skin::TbsSkinData& skin = *form_->bsSkinData1;
  ASSERT_EQ(skin.Picture.width(), 162);
  ASSERT_FALSE(skin.Mask.empty());
  const std::optional<gdi::Region> region = desktop_->windowRgn(hwnd());
  ASSERT_TRUE(region.has_value());
  const gdi::Bitmap shot = desktop_->captureWindow(hwnd());
  // The four corner zones keep the pictures' pixels: the mask decides the shape, the frame
  // picture the colours (away from the caption's objects).
  const int dx = 633 - 162, dy = 527 - 140;
  int outside = 0;
  const auto check = [&](int px, int py, int wx, int wy) {
    const bool black = (skin.Mask.colorAt(px, py) & 0xFFFFFF) == 0;
    EXPECT_EQ(region->contains(wx, wy), black) << px << "," << py;
    if (black) {
      EXPECT_EQ(shot.colorAt(wx, wy), skin.Picture.colorAt(px, py)) << px << "," << py;
    }
    outside += !black;
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) check(x, y, x, y);
  for (int y = 137; y < 140; ++y) {
    for (int x = 0; x < 5; ++x) check(x, y, x, y + dy);
    for (int x = 157; x < 162; ++x) check(x, y, x + dx, y + dy);
  }
  EXPECT_GT(outside, 0) << "the shipped mask cuts the corners";
  // The left band's middle is tiled from its first row (picture rows 26 ... 131).
  for (int x = 0; x < 5; ++x) check(x, 26 + (300 - 24) % 105, x, 300);
}

TEST_F(MainWindowFrame, CloseButtonEndsTheProgramsLoop) {
  const Rect r = desktop_->windowRect(hwnd());
  const Point close{r.left + 618, r.top + 12};
  // Pressed and released elsewhere: nothing happens.
  screen_->moveMouse(close);
  classlib::Application->ProcessMessages();
  clock_->advance(200);
  screen_->press(close);
  screen_->moveMouse({r.left + 300, r.top + 300});
  classlib::Application->ProcessMessages();
  clock_->advance(100);
  screen_->release({r.left + 300, r.top + 300});
  EXPECT_TRUE(desktop_->processPendingMessages()) << "no quit";

  // Pressed and released over it: the main window closes, which ends the loop.
  screen_->moveMouse(close);
  classlib::Application->ProcessMessages();
  clock_->advance(200);
  screen_->press(close);
  screen_->release(close);
  ASSERT_FALSE(desktop_->processPendingMessages()) << "the close button posted the loop's end";
  classlib::Application->Run();  // ends at once on the queued quit
  EXPECT_TRUE(classlib::Application->Terminated());
}

TEST_F(MainWindowFrame, SystemMenuRollUpMinimizeAndCloseAsStored) {
  skin::TbsSkinFrame& frame = *form_->bsSkinFrame1;
  const Rect stored = Rect::fromSize(403, 185, 633, 527);
  const std::vector<std::string> normalRows{"最小化(&n)", "向上卷拢(&l)", "下载相册", "关闭(&C)\tAlt+F4"};
  const std::vector<std::string> rolledRows{"最小化(&n)", "还原(&R)", "下载相册", "关闭(&C)\tAlt+F4"};
  EXPECT_EQ(openSystemMenu(), normalRows);
  screen_->pressKey(user::VK_ESCAPE);
  // The album table's popup menu carries the same items from now on.
  std::vector<std::string> popupCaptions;
  for (int i = 0; i < form_->bsSkinPopupMenu1->Items()->Count(); ++i) {
    popupCaptions.push_back(form_->bsSkinPopupMenu1->Items()->Items(i)->Caption());
  }
  EXPECT_EQ(popupCaptions, (std::vector<std::string>{"最小化(&n)", "向上卷拢(&l)", "下载相册", "关闭(&C)"}));

  // Caption double-clicks roll the window up to 29 pixels and down again.
  doubleClickCaption();
  EXPECT_TRUE(frame.RolledUp());
  EXPECT_EQ(desktop_->windowRect(hwnd()), Rect::fromSize(403, 185, 633, 29));
  EXPECT_EQ(hitAt({300, 10}), skin::kHtCaption);
  EXPECT_EQ(hitAt({300, 26}), skin::kHtObject);
  EXPECT_EQ(openSystemMenu(), rolledRows);
  screen_->pressKey(user::VK_ESCAPE);
  doubleClickCaption();
  EXPECT_FALSE(frame.RolledUp());
  EXPECT_EQ(desktop_->windowRect(hwnd()), stored);

  // The roll-up item, then the restore item.
  chooseSystemMenuRow("向上卷拢(&l)");
  EXPECT_EQ(desktop_->windowRect(hwnd()).height(), 29);
  chooseSystemMenuRow("还原(&R)");
  EXPECT_EQ(desktop_->windowRect(hwnd()), stored);
  EXPECT_EQ(frame.FrameState(), skin::TbsFrameState::Normal);

  // Minimizing minimizes the application; the frame's state stays normal. The desktop brings
  // the application back through the main window.
  chooseSystemMenuRow("最小化(&n)");
  EXPECT_TRUE(classlib::Application->Minimized());
  EXPECT_TRUE(desktop_->isIconic(hwnd()));
  EXPECT_EQ(frame.FrameState(), skin::TbsFrameState::Normal);
  user::SendMessage(hwnd(), user::WM_SYSCOMMAND, user::SC_RESTORE, 0);
  settle(50);
  EXPECT_FALSE(classlib::Application->Minimized());
  EXPECT_FALSE(desktop_->isIconic(hwnd()));
  EXPECT_EQ(desktop_->windowRect(hwnd()), stored);

  // Closing ends the program's loop.
  chooseSystemMenuRow("关闭(&C)");
  EXPECT_TRUE(classlib::Application->Terminated());
}

// A hint hides when a menu opens and none comes up over it while it is open, however the
// menu was opened; it comes back once the menu has closed and the pointer rests again.
TEST_F(MainWindowFrame, AMenuOpeningHidesTheHintOfItsButton) {
  skin::TbsSkinHint& hint = *form_->bsSkinHint1;
  const auto hintShowing = [&] { return hint.WindowHandle() && desktop_->isWindowVisible(hint.WindowHandle()); };
  const Point sysMenu = screenAt({13, 12});  // the system-menu button (6, 5, 20, 19)
  const Point elsewhere = screenAt({300, 300});
  skin::TbsSkinMenu& engine = form_->bsSkinFrame1->SkinMenu();
  struct Opening {
    const char* name;
    std::function<void()> open;
    bool pressed;  // the button is held down while the menu is open
  } openings[] = {
      {"a press on the system-menu button", [&] { screen_->press(sysMenu); }, true},
      {"Alt+Space", [&] {
         screen_->keyDown(user::VK_MENU);
         screen_->pressKey(user::VK_SPACE);
         screen_->keyUp(user::VK_MENU);
       }, false},
  };
  for (const Opening& opening : openings) {
    SCOPED_TRACE(opening.name);
    screen_->moveMouse(elsewhere);
    settle(100);
    screen_->moveMouse(sysMenu);
    settle(600);
    ASSERT_TRUE(hintShowing());
    EXPECT_EQ(hint.Text(), "系统菜单");
    opening.open();
    settle(50);
    ASSERT_TRUE(engine.Showing());
    EXPECT_FALSE(hintShowing());
    // The pointer rests on the button, moves a little on it and rests again: still no hint.
    screen_->moveMouse({sysMenu.x + 2, sysMenu.y + 1});
    settle(1000);
    EXPECT_TRUE(engine.Showing());
    EXPECT_FALSE(hintShowing());
    if (opening.pressed) screen_->release(sysMenu);
    screen_->pressKey(user::VK_ESCAPE);
    settle(50);
    ASSERT_FALSE(engine.Showing());
  }
  screen_->moveMouse(elsewhere);
  settle(100);
  screen_->moveMouse(sysMenu);
  settle(600);
  EXPECT_TRUE(hintShowing());
}

TEST_F(MainWindowFrame, RollUpAndMinimizeButtonsByClicks) {
  skin::TbsSkinFrame& frame = *form_->bsSkinFrame1;
  const auto clickAt = [&](Point window) {
    settle();
    screen_->moveMouse(screenAt(window));
    settle(100);
    screen_->click(screenAt(window));
    settle(50);
  };
  clickAt({588, 12});  // the roll-up button
  EXPECT_TRUE(frame.RolledUp());
  EXPECT_EQ(desktop_->windowRect(hwnd()).height(), 29);
  // Rolled up, the button shows its restore image once the mouse has left it (the status bar,
  // pushed above the empty client area, does not hide the frame).
  screen_->moveMouse(screenAt({300, 300}));
  settle();
  const skin::TbsSkinData& skin = *form_->bsSkinData1;
  const auto& record =
      dynamic_cast<const skin::TbsDataSkinStdButton&>(*skin.SkinObjects[std::size_t(skin.FindSkinObject("rollupbutton"))]);
  const gdi::Bitmap& picture = skin.ActivePictures[std::size_t(record.activepictureindex)];
  const gdi::Bitmap shot = desktop_->captureWindow(hwnd());
  int differences = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 14; ++x)
      differences += shot.colorAt(581 + x, 5 + y) != picture.colorAt(record.restorerect.left + x, record.restorerect.top + y);
  EXPECT_EQ(differences, 0);
  clickAt({588, 12});
  EXPECT_FALSE(frame.RolledUp());
  EXPECT_EQ(desktop_->windowRect(hwnd()).height(), 527);
  clickAt({603, 12});  // the minimize button
  EXPECT_TRUE(classlib::Application->Minimized());
  EXPECT_EQ(frame.FrameState(), skin::TbsFrameState::Normal);
}

}  // namespace
}  // namespace app
