// The frame component on the headless display: taking the window over, the non-client size,
// painting from the frame picture, the window region, activation, the client background, skin
// changes and their relay to the form's skinned controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/exceptions.h"
#include "skin/data/skin_change_receiver.h"
#include "tests/skin/frame/skin_frame_fixture.h"

namespace frame_test {
namespace {

using gdi::Point;
using gdi::Rect;

class SkinFrame : public SkinFrameFixture {};

TEST_F(SkinFrame, OwnerMustBeAForm) {
  classlib::TComponent owner(nullptr);
  EXPECT_THROW(new skin::TbsSkinFrame(&owner), classlib::EInvalidCast);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(SkinFrame, TakesTheWindowOverWithTheSkinsInsetsAndLimits) {
  ShowSkinned();
  // No native caption style, the skin's frame widths around the client area.
  EXPECT_EQ(user::GetWindowLongPtr(hwnd(), user::GWL_STYLE) & std::intptr_t(user::WS_CAPTION), 0);
  EXPECT_EQ(desktop_->clientRectInWindow(hwnd()), (Rect{5, 24, 395, 295}));
  EXPECT_TRUE(form_->BorderIcons().Empty());
  user::MINMAXINFO info{};
  user::SendMessage(hwnd(), user::WM_GETMINMAXINFO, 0, user::toLParam(&info));
  EXPECT_EQ(info.ptMinTrackSize, (Point{162, 29}));
  EXPECT_EQ(info.ptMaxTrackSize, (Point{800, 600}));
  // The window cannot be made smaller than the frame.
  form_->SetBounds(100, 100, 50, 10);
  EXPECT_EQ(desktop_->windowRect(hwnd()).size(), (gdi::Size{162, 29}));

  // Making the window again keeps the take-over.
  form_->RecreateWnd();
  form_->HandleNeeded();
  pump();
  EXPECT_EQ(user::GetWindowLongPtr(hwnd(), user::GWL_STYLE) & std::intptr_t(user::WS_CAPTION), 0);
  EXPECT_EQ(desktop_->clientRectInWindow(hwnd()).topLeft(), (Point{5, 24}));

  // Unskinned: the fallback frame's 3-pixel border and 19-pixel caption.
  frame_->SetSkinData(nullptr);
  pump();
  EXPECT_EQ(desktop_->clientRectInWindow(hwnd()).topLeft(), (Point{3, 22}));
  EXPECT_FALSE(desktop_->windowRgn(hwnd()).has_value());
}

TEST_F(SkinFrame, NonClientPaintTakesEveryBandFromTheFramePicture) {
  form_->SetText("");
  frame_->SetBorderIcons({skin::biSystemMenu, skin::biMinimize, skin::biRollUp});
  ShowSkinned();
  const gdi::Bitmap b = shot();
  const int w = 400, h = 300;
  struct Probe {
    const char* name;
    Point window;
    Point picture;
  } probes[] = {
      {"top-left corner", {3, 2}, {3, 2}},
      {"top-left corner, last pixel", {33, 23}, {33, 23}},
      // Band middles are tiled from the band's first column (row), under the copied ends.
      {"top band middle", {40, 22}, {34 + 40, 22}},
      {"top band middle, fourth tile", {3 * 46 + 7, 1}, {34 + 7, 1}},
      {"top-right corner", {w - 162 + 120, 23}, {120, 23}},
      {"left band, top end", {2, 25}, {2, 25}},
      {"left band, tiled middle", {1, 24 + 105 + 9}, {1, 26 + 9}},
      {"left band, bottom end", {4, h - 5 - 1}, {4, 134}},
      {"right band", {w - 5 + 3, 100}, {157 + 3, 28 + (100 - 24) % 103}},
      {"bottom band, left corner", {6, h - 3}, {6, 137}},
      {"bottom band, tiled middle", {143 + 20, h - 1 - 2}, {8 + 20, 137}},
      {"bottom-right corner", {w - 1 - 5, h - 1}, {156, 139}},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(at(b, p.window.x, p.window.y), FramePixel(p.picture.x, p.picture.y)) << p.name;
  }
  // The active caption: the state picture's caption image with fixed ends of 10 and 9 pixels
  // and its middle (14 ... 60) tiled from the caption's first column; the close button's
  // normal image from the state picture.
  const Rect caption{24, 3, 327, 21};
  EXPECT_EQ(at(b, caption.left + 3, 5), StatePixel(4 + 3, 5)) << "caption's left end";
  EXPECT_EQ(at(b, caption.left + 100, 7), StatePixel(14 + 100 % 46, 7)) << "caption's middle";
  EXPECT_EQ(at(b, caption.right - 2, 20), StatePixel(69 - 2, 20)) << "caption's right end";
  EXPECT_EQ(at(b, 378 + 2, 5 + 3), StatePixel(2, 24 + 3)) << "close button";
  EXPECT_EQ(at(b, 363 + 13, 5 + 13), StatePixel(13, 38 + 13)) << "minimize button";
  EXPECT_EQ(at(b, 348 + 1, 5), StatePixel(1, 94)) << "roll-up button (maximize is hidden)";
}

TEST_F(SkinFrame, RegionIsTheMaskShape) {
  ShowSkinned();
  const std::optional<gdi::Region> region = desktop_->windowRgn(hwnd());
  ASSERT_TRUE(region.has_value());
  int outside = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      const bool masked = MaskedOut(x, y, 400, 300);
      ASSERT_EQ(region->contains(x, y), !masked) << x << "," << y;
      outside += masked;
    }
  }
  EXPECT_EQ(outside, 4 * 10);
  // On the screen the desktop shows through the cut corners.
  const gdi::Bitmap screen = screen_->screenshot();
  EXPECT_EQ(screen.colorAt(100, 100), desktop_->desktopColor());
  EXPECT_EQ(screen.colorAt(499, 399), desktop_->desktopColor());
  EXPECT_EQ(screen.pixelAt(102, 102) & 0xFFFFFF, FramePixel(2, 2));

  // Moving keeps the region; a skin without a mask has none; the mask back gives it back.
  form_->SetBounds(150, 120, 400, 300);
  pump();
  EXPECT_EQ(desktop_->windowRgn(hwnd()), region);
  LoadSkin([](skin::TbsSkinData& s) { s.Mask = gdi::Bitmap{}; });
  EXPECT_FALSE(desktop_->windowRgn(hwnd()).has_value());
  EXPECT_FALSE(internals().FrameRegion().has_value());
  LoadSkin();
  EXPECT_TRUE(desktop_->windowRgn(hwnd()).has_value());
  // A new size gives a region of that size.
  form_->SetBounds(150, 120, 500, 260);
  pump();
  EXPECT_FALSE(desktop_->windowRgn(hwnd())->contains(499, 259));
  EXPECT_TRUE(desktop_->windowRgn(hwnd())->contains(495, 259));
}

TEST_F(SkinFrame, NcActivateAnswersOneAndSwitchesTheLook) {
  FillTestSkin(*skin_);
  skin_->InactivePicture = PositionPicture(162, 140, &InactiveFramePixel);
  frame_->SetSkinData(skin_);
  form_->Show();
  settle();
  std::vector<std::string> events;
  frame_->OnActivate = [&](classlib::TObject*) { events.push_back("activate"); };
  frame_->OnDeActivate = [&](classlib::TObject*) { events.push_back("deactivate"); };
  EXPECT_EQ(at(shot(), 3, 2), FramePixel(3, 2));
  EXPECT_EQ(user::SendMessage(hwnd(), user::WM_NCACTIVATE, 0, 0), 1);
  EXPECT_FALSE(frame_->IsFormActive());
  EXPECT_EQ(at(shot(), 3, 2), InactiveFramePixel(3, 2));
  EXPECT_EQ(user::SendMessage(hwnd(), user::WM_NCACTIVATE, 1, 0), 1);
  EXPECT_EQ(at(shot(), 3, 2), FramePixel(3, 2));
  EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
}

// Each inactive effect changes the frame's bands exactly as the effect changes the active
// pixels (the left band has no objects on it).
TEST_F(SkinFrame, InactiveLookIsTheSkinsEffectOfTheActiveLook) {
  for (const skin::TbsSkinInactiveEffect effect :
       {skin::ieBrightness, skin::ieDarkness, skin::ieGrayScale, skin::ieSplitBlur, skin::ieInvert, skin::ieNoise}) {
    FillTestSkin(*skin_);
    skin_->autorenderinginactiveimage = true;
    skin_->inactiveeffect = effect;
    frame_->SetSkinData(skin_);
    form_->Show();
    user::SendMessage(hwnd(), user::WM_NCACTIVATE, 1, 0);
    settle();
    const Rect leftBand{0, 24, 5, 295};
    const gdi::Bitmap active = shot();
    user::SendMessage(hwnd(), user::WM_NCACTIVATE, 0, 0);
    const gdi::Bitmap inactive = shot();
    gdi::Bitmap band(leftBand.width(), leftBand.height(), 0);
    for (int y = 0; y < band.height(); ++y)
      for (int x = 0; x < band.width(); ++x) band.setPixelAt(x, y, active.pixelAt(x, leftBand.top + y));
    skin::TbsEffectBmp expected(band);
    expected.ApplyInactiveEffect(int(effect));
    int differences = 0;
    int changed = 0;
    for (int y = 0; y < band.height(); ++y) {
      for (int x = 0; x < band.width(); ++x) {
        const gdi::Color seen = inactive.colorAt(x, leftBand.top + y);
        changed += seen != band.colorAt(x, y);
        if (effect == skin::ieNoise) {
          // One random value in -25 ... 24 added to all three channels.
          const gdi::Color was = band.colorAt(x, y);
          const int d = int(gdi::redOf(seen)) - int(gdi::redOf(was));
          if (gdi::redOf(was) > 30 && gdi::redOf(was) < 220 && gdi::greenOf(was) > 30 && gdi::greenOf(was) < 220) {
            EXPECT_EQ(int(gdi::greenOf(seen)) - int(gdi::greenOf(was)), d);
            EXPECT_GE(d, -25);
            EXPECT_LE(d, 24);
          }
        } else {
          differences += seen != expected.PixelAt(x, y);
        }
      }
    }
    EXPECT_EQ(differences, 0) << "effect " << int(effect);
    // The inactive band really differs (noise may leave a single pixel as it was, not a band).
    EXPECT_GT(changed, band.width() * band.height() / 2) << "effect " << int(effect);
  }
}

TEST_F(SkinFrame, ClientBackgroundTilesTheFramePicturesMiddle) {
  ShowSkinned();
  const gdi::Bitmap b = shot();
  // 152 x 111 tiles of "clientrect" 5,24,157,135 from the client's top-left.
  for (const Point c : {Point{0, 0}, Point{151, 110}, Point{152, 0}, Point{300, 111}, Point{389, 270}}) {
    EXPECT_EQ(at(b, 5 + c.x, 24 + c.y), FramePixel(5 + c.x % 152, 24 + c.y % 111)) << c.x << "," << c.y;
  }

  // A further picture named by "bgpictureindex" is tiled whole.
  LoadSkin([](skin::TbsSkinData& s) { s.bgpictureindex = 0; });
  form_->Repaint();
  const gdi::Bitmap tiled = shot();
  EXPECT_EQ(at(tiled, 5 + 75, 24 + 150), StatePixel(5, 10));

  // A logo is drawn centred over the background.
  frame_->LogoBitMap().SetSize(10, 10);
  frame_->LogoBitMap().Canvas().fill(gdi::makePixel(1, 2, 3));
  frame_->LogoBitMap().Modified();
  form_->Repaint();
  EXPECT_EQ(at(shot(), 5 + 195 - 5, 24 + 135 - 5), gdi::makePixel(1, 2, 3));
}

TEST_F(SkinFrame, NullClientRectGivesButtonFace) {
  FillTestSkin(*skin_);
  skin_->clientrect = {0, 0, 0, 0};
  frame_->SetSkinData(skin_);
  form_->Show();
  settle();
  const Rect client = desktop_->clientRectInWindow(hwnd());
  ASSERT_FALSE(client.isEmpty());
  const gdi::Color face = classlib::ColorToRGB(classlib::clBtnFace);
  const gdi::Bitmap b = shot();
  EXPECT_EQ(b.colorAt(client.left + 5, client.top + 5), face);
  EXPECT_EQ(b.colorAt(client.right - 1, client.bottom - 1), face);
  EXPECT_EQ(b.colorAt(client.width() / 2, client.height() / 2), face);
}

TEST_F(SkinFrame, MaximizedWindowCannotBeDragged) {
  ShowSkinned();
  Rect proposed{10, 10, 410, 310};
  user::SendMessage(hwnd(), user::WM_MOVING, 0, user::toLParam(&proposed));
  EXPECT_EQ(proposed, (Rect{10, 10, 410, 310}));
  frame_->SetFrameState(skin::TbsFrameState::Maximized);
  pump();
  const Rect bounds = desktop_->windowRect(hwnd());
  EXPECT_EQ(bounds, (Rect{1, 1, 799, 599}));  // the work area is the whole screen
  proposed = Rect{10, 10, 410, 310};
  user::SendMessage(hwnd(), user::WM_MOVING, 0, user::toLParam(&proposed));
  EXPECT_EQ(proposed, bounds);
  EXPECT_EQ(internals().SkinHitTest({1, 100}), skin::kHtObject);
}

TEST_F(SkinFrame, SetTextRepaintsTheCaptionAtOnce) {
  form_->SetText("");
  ShowSkinned();
  const gdi::Bitmap before = shot();
  form_->SetText("Albums");
  const gdi::Bitmap after = shot();
  int changedInCaption = 0, changedElsewhere = 0;
  const Rect caption{24, 3, 327, 21};
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (before.pixelAt(x, y) == after.pixelAt(x, y)) continue;
      (caption.contains({x, y}) ? changedInCaption : changedElsewhere)++;
    }
  }
  EXPECT_GT(changedInCaption, 20);
  EXPECT_EQ(changedElsewhere, 0);
}

// A control of the form that wants the skin data's changes.
class ReceiverControl : public classlib::TWinControl, public skin::SkinChangeReceiver {
 public:
  ReceiverControl(classlib::TWinControl* parent, std::string name, skin::TbsSkinData* data, bool releases,
                  std::vector<std::string>& log)
      : classlib::TWinControl(parent), name_(std::move(name)), data_(data), releases_(releases), log_(log) {
    SetParent(parent);
  }
  skin::TbsSkinData* ReceiverSkinData() const override { return data_; }
  bool ReleasesBeforeChange() const override { return releases_; }
  void ReleaseSkin() override { log_.push_back("release " + name_); }
  void ApplySkin() override { log_.push_back("apply " + name_); }

 private:
  std::string name_;
  skin::TbsSkinData* data_;
  bool releases_;
  std::vector<std::string>& log_;
};

TEST_F(SkinFrame, SkinChangesReachTheFormsControlsDepthFirst) {
  ShowSkinned();
  auto* other = new skin::TbsSkinData(form_);
  FillTestSkin(*other);
  other->SetOwnerForm(skin::ApplicationSkinForms::HandleOf(form_));
  std::vector<std::string> log;
  auto* panel = new ReceiverControl(form_, "panel", skin_, true, log);
  new ReceiverControl(panel, "button", skin_, true, log);
  new ReceiverControl(panel, "edit", skin_, false, log);
  new ReceiverControl(form_, "list", other, false, log);
  new ReceiverControl(form_, "label", other, true, log);

  LoadSkin();
  EXPECT_EQ(log, (std::vector<std::string>{"release panel", "release button", "apply panel", "apply button",
                                           "apply edit"}));

  // Another skin data's change leaves the frame as it is; its own controls re-apply but are
  // not released first.
  log.clear();
  int changes = 0;
  frame_->OnChangeSkinData = [&](classlib::TObject*) { ++changes; };
  const auto objects = state().FrameObjects.size();
  const auto* firstObject = state().FrameObjects.front().get();
  const auto region = desktop_->windowRgn(hwnd());
  other->BroadcastSkinMessage(skin::WM_SKINDATA_BEFORE_CHANGE);
  other->BroadcastSkinMessage(skin::WM_SKINDATA_CHANGED);
  EXPECT_EQ(log, (std::vector<std::string>{"apply list", "apply label"}));
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(frame_->Skinned());
  EXPECT_EQ(state().FrameObjects.size(), objects);
  EXPECT_EQ(state().FrameObjects.front().get(), firstObject);
  EXPECT_EQ(desktop_->windowRgn(hwnd()), region);

  // A message naming no skin data reaches every control.
  log.clear();
  user::SendMessage(hwnd(), skin::WM_SKINDATA_CHANGED, 0, 0);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(SkinFrame, SkinEmptiedBetweenTheMessagesPaintsNothingSkinned) {
  ShowSkinned();
  skin_->SkinEmpty = true;
  skin_->BroadcastSkinMessage(skin::WM_SKINDATA_BEFORE_CHANGE);
  EXPECT_FALSE(frame_->Skinned());
  EXPECT_TRUE(state().FrameObjects.empty());
  skin_->ClearSkin();
  user::SendMessage(hwnd(), user::WM_NCPAINT, 1, 0);  // must not read the emptied skin
  LoadSkin();
  EXPECT_TRUE(frame_->Skinned());
  EXPECT_EQ(state().FrameObjects.size(), 6u);
}

}  // namespace
}  // namespace frame_test
