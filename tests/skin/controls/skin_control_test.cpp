// The skinned control base: record lookup by exact name, the unskinned fallback, how the
// record's picture follows the control's size (stretch modes, corner points, client
// rectangle), pixels read back against the skin picture, skin changes, the mask and the
// off-screen painting.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/messages.h"
#include "platform/gdi/system_colors.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_control.h"
#include "skin/frame/application_skin_forms.h"
#include "skin/frame/skin_frame.h"
#include "tests/skin/controls/skin_controls_fixture.h"

namespace skin {
namespace {

using skin_test::SkinControlsTest;

ControlSkinGeometry GeometryOf(const TbsSkinData& data, const char* name) {
  const auto* r = dynamic_cast<const TbsDataSkinCustomControl*>(data.SkinControls.at(std::size_t(data.FindSkinControl(name))).get());
  EXPECT_NE(r, nullptr) << name;
  if (r == nullptr) return {};
  return {r->skinrect, r->lefttoppoint, r->righttoppoint, r->leftbottompoint, r->rightbottompoint, r->clientrect};
}

gdi::Color Face() { return gdi::sysColor(gdi::COLOR_BTNFACE); }

class SkinControl : public SkinControlsTest {
 protected:
  TbsSkinCustomControl* Make(const std::string& record, int width, int height) {
    auto* c = new TbsSkinCustomControl(form);
    c->SetParent(form);
    c->SetBounds(10, 10, width, height);
    c->SetSkinDataName(record);
    return c;
  }
  gdi::Color PictureAt(int x, int y) { return ControlsPicture().colorAt(x, y); }
};

TEST_F(SkinControl, StretchModesOfTheShippedRecords) {
  LoadSkin();
  const struct {
    const char* record;
    TbsStretchMode mode;
  } cases[] = {{"button", smHorizontal},   {"edit", smHorizontal},     {"label", smHorizontal},
               {"statuspanel", smHorizontal}, {"statusbar", smHorizontal}, {"hscrollbar", smHorizontal},
               {"vscrollbar", smVertical},  {"panel", smCorners},       {"groupbox", smCorners},
               {"resizebutton", smCorners}};
  for (const auto& c : cases) EXPECT_EQ(DetectStretchMode(GeometryOf(*data, c.record)), c.mode) << c.record;
  EXPECT_EQ(DetectStretchMode(ControlSkinGeometry{}), smNone);
  EXPECT_EQ(DetectStretchMode(ControlSkinGeometry{{0, 0, 5, 5}, {1, 1}, {}, {}, {}, {}}), smFixed);
}

TEST_F(SkinControl, GeometryFollowsTheRequestedSize) {
  LoadSkin();
  // The button record (skinrect 1,1,36,26) keeps its height 25 whatever height is asked.
  ControlCurrentGeometry cur;
  int w = 100, h = 40;
  CalcSkinGeometry(smHorizontal, GeometryOf(*data, "button"), w, h, cur);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 25);
  EXPECT_EQ(cur.rightTop, (Point{89, 13}));
  EXPECT_EQ(cur.clientRect, (Rect{5, 5, 95, 20}));
  // Corners: the size stays, every right and bottom part moves.
  w = 625, h = 235;
  CalcSkinGeometry(smCorners, GeometryOf(*data, "groupbox"), w, h, cur);
  EXPECT_EQ((gdi::Size{w, h}), (gdi::Size{625, 235}));
  EXPECT_EQ(cur.rightBottom, (Point{52 + 566, 46 + 183}));
  EXPECT_EQ(cur.clientRect, (Rect{1, 20, 58 + 566, 51 + 183}));
  // Vertical and fixed.
  const ControlSkinGeometry v{{0, 0, 10, 30}, {2, 4}, {}, {3, 26}, {}, {1, 4, 9, 26}};
  w = 50, h = 100;
  CalcSkinGeometry(smVertical, v, w, h, cur);
  EXPECT_EQ((gdi::Size{w, h}), (gdi::Size{10, 100}));
  EXPECT_EQ(cur.leftBottom, (Point{3, 96}));
  EXPECT_EQ(cur.clientRect, (Rect{1, 4, 9, 96}));
  w = 50, h = 100;
  CalcSkinGeometry(smFixed, v, w, h, cur);
  EXPECT_EQ((gdi::Size{w, h}), (gdi::Size{10, 30}));
  EXPECT_EQ(cur.clientRect, v.clientRect);
}

TEST_F(SkinControl, SkinRectanglesMapOntoTheControl) {
  LoadSkin();
  const ControlSkinGeometry box = GeometryOf(*data, "groupbox");  // 59 x 52, corners
  const ControlSkinGeometry button = GeometryOf(*data, "button");  // 35 x 25, horizontal
  const ControlSkinGeometry v{{0, 0, 10, 30}, {2, 4}, {}, {3, 26}, {}, {1, 4, 9, 26}};
  const struct {
    TbsStretchMode mode;
    ControlSkinGeometry g;
    Rect r;
    int w, h;
    Rect expected;
  } cases[] = {
      // The group box caption band spans the stretched top edge: it grows with the width.
      {smCorners, box, {3, 2, 56, 18}, 625, 235, {3, 2, 622, 18}},
      {smCorners, box, {1, 1, 5, 5}, 625, 235, {1, 1, 5, 5}},                  // left-top corner
      {smCorners, box, {52, 1, 56, 5}, 625, 235, {52 + 566, 1, 56 + 566, 5}},  // right-top corner
      {smCorners, box, {1, 46, 4, 50}, 625, 235, {1, 46 + 183, 4, 50 + 183}},  // left-bottom corner
      {smCorners, box, {53, 47, 57, 50}, 625, 235, {53 + 566, 47 + 183, 57 + 566, 50 + 183}},
      {smCorners, box, {2, 2, 55, 50}, 625, 235, {2, 2, 55 + 566, 50 + 183}},  // left-top to right-bottom
      {smCorners, box, {2, 10, 4, 50}, 625, 235, {2, 10, 4, 50 + 183}},        // down the left edge
      {smHorizontal, button, {5, 5, 30, 20}, 100, 25, {5, 5, 95, 20}},
      {smHorizontal, button, {26, 2, 30, 6}, 100, 25, {91, 2, 95, 6}},
      {smHorizontal, button, {12, 2, 20, 6}, 100, 25, {12, 2, 20, 6}},
      {smVertical, v, {1, 2, 9, 28}, 10, 100, {1, 2, 9, 98}},
      {smVertical, v, {1, 27, 9, 29}, 10, 100, {1, 97, 9, 99}},
      {smFixed, v, {1, 27, 9, 29}, 10, 100, {1, 27, 9, 29}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapSkinRect(c.mode, c.g, c.r, c.w, c.h), c.expected)
        << "mode " << c.mode << " rect " << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
  }
}

TEST_F(SkinControl, MissingRecordsFallBackToTheUnskinnedLook) {
  // No skin data, an empty one, a name in another letter case, and a record of another class
  // than the custom-control family all give the button-face look.
  const struct {
    const char* name;
    bool assign;
    bool load;
    int index;  // expected SkinIndex: -1 or "found"
  } cases[] = {{"button", false, true, -1}, {"button", true, false, -1}, {"Button", true, true, -1},
               {"stdlabel", true, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.load && data->SkinEmpty) LoadSkin();
    if (!c.load && !data->SkinEmpty) data->ClearSkin();
    TbsSkinCustomControl* control = Make(c.name, 60, 30);
    if (c.assign) control->SetSkinData(data);
    ShowForm();
    const gdi::Bitmap shot = Capture(*control);
    EXPECT_EQ(control->SkinIndex() == -1, c.index == -1);
    EXPECT_EQ(control->Height(), 30);
    EXPECT_EQ(shot.colorAt(0, 0), Face());
    EXPECT_EQ(shot.colorAt(59, 29), Face());
    EXPECT_EQ(control->SkinPicture(), nullptr);
    classlib::TComponent::Free(control);
  }
}

TEST_F(SkinControl, PaintsTheRecordPictureAtTheControlSize) {
  LoadSkin();
  // "panel": corners kept, edges and middle tiled (skinrect 30,76,70,116).
  TbsSkinCustomControl* panel = Make("panel", 100, 60);
  panel->SetSkinData(data);
  // "button": horizontal; asking for height 19 gives the record's 25.
  TbsSkinCustomControl* button = Make("button", 100, 19);
  button->SetLeft(200);
  button->SetSkinData(data);
  ShowForm();
  EXPECT_EQ(button->Height(), 25);
  EXPECT_EQ(button->StretchMode(), smHorizontal);
  const gdi::Bitmap p = Capture(*panel);
  EXPECT_EQ(p.colorAt(0, 0), PictureAt(30, 76));
  EXPECT_EQ(p.colorAt(3, 3), PictureAt(33, 79));
  EXPECT_EQ(p.colorAt(99, 59), PictureAt(69, 115));
  EXPECT_EQ(p.colorAt(96, 2), PictureAt(66, 78));  // right-top corner moved right by 60
  EXPECT_EQ(p.colorAt(1, 58), PictureAt(31, 114));  // left-bottom end moved down by 20
  EXPECT_EQ(p.colorAt(2, 57), PictureAt(32, 97));   // client part tiled from (2, 2): row 55 is row 19
  // The middle of the top edge repeats columns 4 ... 35 of the record: column 4 + 32 = 36
  // shows the record's column 4 again.
  EXPECT_EQ(p.colorAt(36, 1), PictureAt(34, 77));
  const gdi::Bitmap b = Capture(*button);
  for (int y : {0, 12, 24}) {
    EXPECT_EQ(b.colorAt(0, y), PictureAt(1, 1 + y));
    EXPECT_EQ(b.colorAt(9, y), PictureAt(10, 1 + y));   // last column of the left end
    EXPECT_EQ(b.colorAt(99, y), PictureAt(35, 1 + y));  // right end: last 11 columns
    EXPECT_EQ(b.colorAt(89, y), PictureAt(25, 1 + y));
    EXPECT_EQ(b.colorAt(10 + 14, y), PictureAt(11, 1 + y));  // middle tiled, 14 columns
  }
}

TEST_F(SkinControl, SizeAndDefaultSizeRules) {
  LoadSkin();
  TbsSkinCustomControl* button = Make("button", 73, 19);
  button->SetSkinData(data);
  EXPECT_EQ(button->Height(), 25);
  button->SetBounds(10, 10, 100, 40);
  EXPECT_EQ(button->Height(), 25);
  EXPECT_EQ(button->CurClientRect(), (Rect{5, 5, 95, 20}));
  // DefaultWidth applies only to an unskinned control.
  button->SetDefaultWidth(120);
  EXPECT_EQ(button->Width(), 100);
  TbsSkinCustomControl* plain = Make("nothing", 50, 20);
  plain->SetSkinData(data);
  plain->SetDefaultWidth(120);
  plain->SetDefaultHeight(33);
  EXPECT_EQ((gdi::Size{plain->Width(), plain->Height()}), (gdi::Size{120, 33}));
}

TEST_F(SkinControl, EveryPaintLooksTheRecordUpExceptAtZeroSize) {
  TbsSkinCustomControl* empty = Make("button", 0, 0);
  TbsSkinCustomControl* sized = Make("button", 40, 25);
  empty->SetSkinData(data);
  sized->SetSkinData(data);
  ShowForm();
  LoadSkin();  // no frame relays the change here: only a paint finds the record
  EXPECT_EQ(sized->SkinIndex(), -1);
  form->Repaint();
  sized->Repaint();
  empty->Repaint();
  EXPECT_EQ(sized->SkinIndex(), data->FindSkinControl("button"));
  EXPECT_EQ(empty->SkinIndex(), -1);
}

TEST_F(SkinControl, SkinChangesAreReleasedAndApplied) {
  LoadSkin();
  TbsSkinCustomControl* control = Make("label", 80, 40);
  control->SetSkinData(data);
  ShowForm();
  EXPECT_EQ(control->Height(), 19);  // "label" is 19 high
  const int index = control->SkinIndex();
  EXPECT_GE(index, 0);
  // The frame relays WM_SKINDATA_BEFORE_CHANGE as ReleaseSkin and WM_SKINDATA_CHANGED as ApplySkin.
  SkinChangeReceiver& receiver = *control;
  EXPECT_EQ(receiver.ReceiverSkinData(), data);
  receiver.ReleaseSkin();
  EXPECT_EQ(control->SkinIndex(), -1);
  EXPECT_EQ(control->SkinPicture(), nullptr);
  data->ClearSkin();
  control->Repaint();  // while the skin is empty the control draws unskinned
  EXPECT_EQ(Capture(*control).colorAt(5, 5), Face());
  LoadSkin();
  control->SetSkinDataName("statuspanel");
  receiver.ApplySkin();
  Pump();
  EXPECT_EQ(control->SkinIndex(), data->FindSkinControl("statuspanel"));
  EXPECT_EQ(control->Height(), 20);
  EXPECT_EQ(Capture(*control).colorAt(0, 0), PictureAt(366, 155));
  // Destroying the skin data clears the reference; the control draws unskinned again.
  classlib::TComponent::Free(data);
  data = nullptr;
  EXPECT_EQ(control->SkinData(), nullptr);
  EXPECT_EQ(control->SkinIndex(), -1);
  control->Repaint();
  EXPECT_EQ(Capture(*control).colorAt(0, 0), Face());
}

TEST_F(SkinControl, MaskShapesTheWindowAndMissingPicturesDrawNothing) {
  LoadSkin();
  auto* record = dynamic_cast<TbsDataSkinCustomControl*>(data->SkinControls.at(std::size_t(data->FindSkinControl("button"))).get());
  ASSERT_NE(record, nullptr);
  // A fixed 35 x 25 look whose mask leaves out the first column.
  gdi::Bitmap mask(35, 25, gdi::makePixel(0, 0, 0));
  for (int y = 0; y < 25; ++y) mask.setPixelAt(0, y, gdi::makePixel(255, 255, 255));
  data->ActivePictures.push_back(mask);
  record->maskpictureindex = int(data->ActivePictures.size()) - 1;
  record->righttoppoint = {0, 0};
  TbsSkinCustomControl* control = Make("button", 70, 70);
  ShowForm();
  control->SetSkinData(data);
  EXPECT_EQ(control->StretchMode(), smFixed);
  EXPECT_EQ((gdi::Size{control->Width(), control->Height()}), (gdi::Size{35, 25}));
  const std::optional<gdi::Region> region = desktop->windowRgn(control->WindowHandle());
  ASSERT_TRUE(region.has_value());
  EXPECT_FALSE(region->contains({0, 5}));
  EXPECT_TRUE(region->contains({1, 5}));
  EXPECT_TRUE(region->contains({34, 24}));
  // Without the mask the shape goes again.
  record->maskpictureindex = -1;
  control->ApplySkin();
  EXPECT_FALSE(desktop->windowRgn(control->WindowHandle()).has_value());
  EXPECT_FALSE(control->HasSkinRegion());
  // A picture index equal to the number of pictures names no picture.
  record->pictureindex = int(data->ActivePictures.size());
  control->ApplySkin();
  EXPECT_EQ(control->SkinPicture(), nullptr);
}

TEST_F(SkinControl, ErasingIsSuppressedAndMouseEntryIsReported) {
  LoadSkin();
  TbsSkinCustomControl* control = Make("panel", 60, 40);
  control->SetSkinData(data);
  int entered = 0, left = 0;
  control->OnMouseEnter = [&](classlib::TObject*) { ++entered; };
  control->OnMouseLeave = [&](classlib::TObject*) { ++left; };
  ShowForm();
  gdi::Bitmap scratch(60, 40, gdi::makePixel(1, 2, 3));
  gdi::DeviceContext dc(scratch);
  EXPECT_EQ(desktop->sendMessage(control->WindowHandle(), user::WM_ERASEBKGND, user::toWParam(&dc), 0), 1);
  EXPECT_EQ(scratch.colorAt(5, 5), gdi::rgb(1, 2, 3));
  screen->moveMouse(At(*control, {10, 10}));
  Pump();
  screen->moveMouse({1000, 700});
  Pump();
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

TEST_F(SkinControl, TheFormsFrameHandsSkinChangesToItsControls) {
  ApplicationSkinFormsInstallation forms(*app);
  auto* frame = new TbsSkinFrame(form);
  frame->SetSkinData(data);
  auto* button = new TbsSkinButton(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 73, 19);
  auto* other = Make("button", 60, 19);
  other->SetTop(60);
  button->SetSkinData(data);
  other->SetSkinData(nullptr);  // uses no skin data: not told
  ShowForm();
  EXPECT_EQ(button->SkinIndex(), -1);
  LoadSkin();  // WM_SKINDATA_CHANGED reaches the form; its frame applies the skin to the button
  EXPECT_EQ(button->SkinIndex(), data->FindSkinControl("button"));
  EXPECT_EQ(button->Height(), 25);
  EXPECT_EQ(other->Height(), 19);
  // Before the next load the button lets go of its record, and takes it again after.
  int indexAfterRelease = 99;
  classlib::TWndMethod previous = form->WindowProc;
  form->WindowProc = [&, previous](classlib::TMessage& m) {
    previous(m);
    if (m.Msg == WM_SKINDATA_BEFORE_CHANGE) indexAfterRelease = button->SkinIndex();
  };
  data->LoadStoredSkin(stored);
  form->WindowProc = previous;
  EXPECT_EQ(indexAfterRelease, -1);
  EXPECT_EQ(button->SkinIndex(), data->FindSkinControl("button"));
}

}  // namespace
}  // namespace skin
