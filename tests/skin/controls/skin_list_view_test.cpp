// The skinned list view on the headless display: font and colours from the "listview" record
// and the plain look without it, the column header painted from the "resizebutton" record
// (sections at their widths after a divider drag, pressed only on a section), and two attached
// scroll bars kept in step with the view both ways; the focused table's dotted outline.
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/colors.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/system_values.h"
#include "skin/data/skin_control_records.h"
#include "skin/controls/skin_list_view.h"
#include "skin/controls/skin_scroll_bar.h"
#include "tests/skin/controls/skin_controls_fixture.h"

namespace skin {
namespace {

using skin_test::SkinControlsTest;

class SkinListView : public SkinControlsTest {
 protected:
  TbsSkinListView* Make(int rows) {
    auto* view = new TbsSkinListView(form);
    view->SetParent(form);
    view->SetBounds(10, 10, 400, 200);
    view->SetViewStyle(classlib::vsReport);
    view->SetRowSelect(true);
    for (auto [caption, width] : {std::pair<const char*, int>{"Name", 100}, {"Description", 200}, {"Id", 80}}) {
      auto* column = view->Columns().Add();
      column->SetCaption(caption);
      column->SetWidth(width);
    }
    view->Items().BeginUpdate();
    for (int i = 0; i < rows; ++i) {
      classlib::TListItem* row = view->Items().Add();
      row->SetCaption("row " + std::to_string(i));
      row->SubItems().Add("text");
    }
    view->Items().EndUpdate();
    return view;
  }
  gdi::Bitmap HeaderShot(TbsSkinListView& view) { return desktop->captureWindow(view.HeaderHandle()); }
  int TopIndex(TbsSkinListView& view) { return controls::ListView(view.Handle()).topIndex(); }
  // The "resizebutton" record's normal and down pictures.
  const Rect normal{3, 240, 27, 261}, down{27, 240, 51, 261};
};

TEST_F(SkinListView, DressedByTheListViewRecordOrPlainWithoutIt) {
  LoadSkin();
  // The list view record paints white rows with black Arial 14 text; make it tell apart.
  auto& record = dynamic_cast<TbsDataSkinListView&>(*data->SkinControls.at(std::size_t(data->FindSkinControl("listview"))));
  record.bgcolor = 0xE0F0FF;
  record.fontcolor = 0x000080;
  record.fontheight = 16;
  TbsSkinListView* view = Make(3);
  view->SetDefaultColor(classlib::clBtnFace);
  view->SetSkinData(data);
  ShowForm();
  EXPECT_NE(view->SkinIndex(), -1);
  EXPECT_EQ(view->Font().Name(), "Arial");
  EXPECT_EQ(view->Font().Height(), 16);
  const controls::ListView platform(view->Handle());
  EXPECT_EQ(desktop->sendMessage(view->Handle(), controls::LVM_GETBKCOLOR), 0xE0F0FF);
  EXPECT_EQ(desktop->sendMessage(view->Handle(), controls::LVM_GETTEXTCOLOR), 0x000080);
  const int bottom = platform.itemRect(2).bottom;
  EXPECT_EQ(Capture(*view).colorAt(350, bottom + 20), 0xE0F0FFu);  // background below the rows

  // A skin without "listview": the default colour and font.
  const int index = data->FindSkinControl("listview");
  data->SkinControls.erase(data->SkinControls.begin() + index);
  view->ApplySkin();
  Pump();
  EXPECT_EQ(view->SkinIndex(), -1);
  EXPECT_EQ(view->Font().Height(), 14);
  EXPECT_EQ(Capture(*view).colorAt(350, bottom + 20), classlib::ColorToRGB(classlib::clBtnFace));
}

// A dark skin says the grid's and the selected row's colours in its record (focused and not);
// a record without those keys keeps the platform's colours, as before.
TEST_F(SkinListView, GridAndSelectionColoursFromTheRecordOrThePlatformsWithoutThem) {
  LoadSkin();
  auto& record = dynamic_cast<TbsDataSkinListView&>(*data->SkinControls.at(std::size_t(data->FindSkinControl("listview"))));
  record.bgcolor = 0x201E1A;
  TbsSkinListView* view = Make(3);
  view->SetGridLines(true);
  view->SetHideSelection(false);
  view->SetSkinData(data);
  ShowForm();
  view->SetItemIndex(1);
  Pump();
  const controls::ListView platform(view->Handle());
  const Rect row = platform.itemRect(1);
  const int gridY = platform.itemRect(0).bottom - 1;
  const gdi::Point inRow{250, row.top + 2};  // a blank part of the description cell
  struct Case {
    const char* name;
    gdi::Color grid, selection, selectionText, inactiveSelection, inactiveSelectionText;
  } cases[] = {
      {"the platform's colours", kPlatformColor, kPlatformColor, kPlatformColor, kPlatformColor, kPlatformColor},
      {"the skin's colours", 0x403934, 0x60641E, 0xFFFFFF, 0x48403A, 0xDCDCDC},
  };
  for (const Case& c : cases) {
    record.gridcolor = c.grid;
    record.selectioncolor = c.selection;
    record.selectionfontcolor = c.selectionText;
    record.inactiveselectioncolor = c.inactiveSelection;
    record.inactiveselectionfontcolor = c.inactiveSelectionText;
    view->ApplySkin();
    const auto expect = [](gdi::Color skin, int system) { return skin != kPlatformColor ? skin : gdi::sysColor(system); };
    form->SetFocus();
    Pump();
    gdi::Bitmap shot = Capture(*view);
    EXPECT_EQ(shot.colorAt(350, gridY), expect(c.grid, gdi::COLOR_BTNFACE)) << c.name;
    EXPECT_EQ(shot.colorAt(inRow.x, inRow.y), expect(c.inactiveSelection, gdi::COLOR_BTNFACE)) << c.name;
    view->SetFocus();
    Pump();
    shot = Capture(*view);
    EXPECT_EQ(shot.colorAt(inRow.x, inRow.y), expect(c.selection, gdi::COLOR_HIGHLIGHT)) << c.name;
  }
}

// Tabbing into the table shows where the focus is: a dotted outline around the selected row in
// the selected text colour (the skin's, else the platform's), or, with no row selected, just
// inside the rows' area in the text colour; without the focus, no outline, and an outline the
// focus has moved away from does not stay behind.
TEST_F(SkinListView, TheFocusedTableOutlinesItsSelectedRowOrElseItsRowsArea) {
  LoadSkin();
  auto& record = dynamic_cast<TbsDataSkinListView&>(*data->SkinControls.at(std::size_t(data->FindSkinControl("listview"))));
  constexpr gdi::Color background = 0xE0F0FF, text = 0x000080, inactiveSelection = 0x48403A;
  record.bgcolor = background;
  record.fontcolor = text;
  record.inactiveselectioncolor = inactiveSelection;
  ShowForm();
  struct Palette {
    const char* name;
    gdi::Color selection, selectionText;
  } palettes[] = {
      {"the skin's colours", 0x60641E, 0x00FFFF},
      {"the platform's colours", kPlatformColor, kPlatformColor},
  };
  for (const Palette& p : palettes) {
    record.selectioncolor = p.selection;
    record.selectionfontcolor = p.selectionText;
    const gdi::Color selection = p.selection != kPlatformColor ? p.selection : gdi::sysColor(gdi::COLOR_HIGHLIGHT);
    const gdi::Color selectionText =
        p.selectionText != kPlatformColor ? p.selectionText : gdi::sysColor(gdi::COLOR_HIGHLIGHTTEXT);
    TbsSkinListView* view = Make(3);
    view->SetHideSelection(false);
    view->SetSkinData(data);
    Pump();
    const controls::ListView platform(view->Handle());
    const Rect row = platform.itemRect(1);  // the whole row: rows are selected whole
    const Rect area = Rect{0, platform.itemRect(0).top, view->Width(), view->Height()}.inflatedBy(-1, -1);
    struct Step {
      const char* name;
      bool focused;
      int selected;
      Rect outline;
      bool shown;
      gdi::Color colour, under;
    } steps[] = {
        {"no focus, no row selected", false, -1, area, false, text, background},
        {"focus, no row selected", true, -1, area, true, text, background},
        {"focus, row 1 selected", true, 1, row, true, selectionText, selection},
        {"no focus, row 1 selected", false, 1, row, false, selectionText, inactiveSelection},
    };
    for (const Step& s : steps) {
      view->SetItemIndex(s.selected);
      if (s.focused) view->SetFocus();
      else form->SetFocus();
      Pump();
      const gdi::Bitmap shot = Capture(*view);
      const Rect& r = s.outline;
      const std::string where = std::string(p.name) + ", " + s.name;
      // Dots at the corners and every other pixel, gaps between them.
      const gdi::Color dot = s.shown ? s.colour : s.under;
      EXPECT_EQ(shot.colorAt(r.left, r.top), dot) << where;
      EXPECT_EQ(shot.colorAt(r.left + 1, r.top), s.under) << where;
      EXPECT_EQ(shot.colorAt(r.left + 2, r.top), dot) << where;
      EXPECT_EQ(shot.colorAt(r.left, r.bottom - 1), dot) << where;
      EXPECT_EQ(shot.colorAt(r.right - 1, r.top), dot) << where;
      // The area's bottom-left dot shows only while the area is outlined.
      const bool areaOutlined = s.shown && r == area;
      EXPECT_EQ(shot.colorAt(area.left, area.bottom - 1), areaOutlined ? text : background) << where;
    }
    delete view;
  }
}

TEST_F(SkinListView, HeaderSectionsFromTheButtonRecordAtTheirWidthsAfterADividerDrag) {
  LoadSkin();
  TbsSkinListView* view = Make(3);
  view->SetSkinData(data);
  ShowForm();
  ASSERT_TRUE(view->HeaderHandle());
  // The header reaches 4 pixels past the list view's width.
  EXPECT_EQ(desktop->windowRect(view->HeaderHandle()).width(), view->Width() + 4);
  // Section corners come unscaled from the picture: section 1's top-left corner at x = 100,
  // section 0's top-right corner just left of it.
  auto expectSectionLeftAt = [&](int x, const Rect& picture) {
    const gdi::Bitmap shot = HeaderShot(*view);
    EXPECT_EQ(shot.colorAt(x + 1, 1), ControlsPicture().colorAt(picture.left + 1, picture.top + 1)) << x;
    EXPECT_EQ(shot.colorAt(x - 1, 1), ControlsPicture().colorAt(picture.right - 1, picture.top + 1)) << x;
  };
  expectSectionLeftAt(100, normal);
  expectSectionLeftAt(300, normal);

  // Drag the first divider from 100 to 150: the sections follow the new widths.
  const gdi::Point divider = view->ClientToScreen({100, 5});
  screen->drag(divider, {divider.x + 50, divider.y});
  Pump();
  EXPECT_EQ(view->Columns().Items(0)->Width(), 150);
  EXPECT_EQ(view->GetHeaderSectionRect(1).left, 150);
  expectSectionLeftAt(150, normal);
  expectSectionLeftAt(350, normal);
}

TEST_F(SkinListView, APressOnASectionShowsItPressedOnADividerNot) {
  LoadSkin();
  TbsSkinListView* view = Make(3);
  view->SetSkinData(data);
  ShowForm();
  const gdi::Point section = view->ClientToScreen({150, 8});
  screen->moveMouse(section);
  screen->press(section);
  Pump();
  EXPECT_EQ(view->ActiveSection(), 1);
  EXPECT_TRUE(view->HeaderDown());
  EXPECT_EQ(HeaderShot(*view).colorAt(101, 1), ControlsPicture().colorAt(down.left + 1, down.top + 1));
  screen->release(section);
  Pump();
  EXPECT_FALSE(view->HeaderDown());
  EXPECT_EQ(view->ActiveSection(), -1);
  EXPECT_EQ(HeaderShot(*view).colorAt(101, 1), ControlsPicture().colorAt(normal.left + 1, normal.top + 1));

  const gdi::Point divider = view->ClientToScreen({100, 8});
  screen->moveMouse(divider);
  screen->press(divider);
  Pump();
  EXPECT_FALSE(view->HeaderDown());
  EXPECT_EQ(HeaderShot(*view).colorAt(101, 1), ControlsPicture().colorAt(normal.left + 1, normal.top + 1));
  screen->release(divider);
  Pump();
}

TEST_F(SkinListView, UnskinnedHeaderDrawsFramedButtonFaceSections) {
  TbsSkinListView* view = Make(3);
  ShowForm();
  const gdi::Bitmap shot = HeaderShot(*view);
  EXPECT_EQ(shot.colorAt(100, 5), classlib::ColorToRGB(classlib::clBtnShadow));  // section 1's left frame
  EXPECT_EQ(shot.colorAt(103, 2), classlib::ColorToRGB(classlib::clBtnFace));
}

TEST_F(SkinListView, UnskinnedHeaderShowsAPressedSectionInTheCaptionButtonShade) {
  TbsSkinListView* view = Make(3);
  ShowForm();
  const gdi::Point section = view->ClientToScreen({150, 8});
  screen->moveMouse(section);
  screen->press(section);
  Pump();
  ASSERT_TRUE(view->HeaderDown());
  const gdi::Bitmap shot = HeaderShot(*view);
  EXPECT_EQ(shot.colorAt(100, 5), gdi::Color(0x800000));  // section 1's left frame
  EXPECT_EQ(shot.colorAt(103, 2), gdi::Color(0xB59385));  // not the 0xB59285 of other pressed parts
  EXPECT_EQ(shot.colorAt(3, 2), classlib::ColorToRGB(classlib::clBtnFace)) << "section 0 stays up";
  screen->release(section);
  Pump();
}

TEST_F(SkinListView, AttachedBarsFollowTheViewAndScrollIt) {
  LoadSkin();
  TbsSkinListView* view = Make(100);
  auto* vbar = new TbsSkinScrollBar(form);
  vbar->SetParent(form);
  vbar->SetKind(sbVertical);
  vbar->SetSkinDataName("vscrollbar");
  vbar->SetBounds(411, 10, 19, 200);
  vbar->SetSkinData(data);
  auto* hbar = new TbsSkinScrollBar(form);
  hbar->SetParent(form);
  hbar->SetBounds(10, 211, 400, 19);
  hbar->SetSkinData(data);
  view->SetSkinData(data);
  view->SetVScrollBar(vbar);
  view->SetHScrollBar(hbar);
  ShowForm();
  const int page = controls::ListView(view->Handle()).countPerPage();
  ASSERT_GT(page, 1);
  EXPECT_TRUE(vbar->Visible());
  EXPECT_FALSE(hbar->Visible());  // 380 pixels of columns fit in 400
  EXPECT_EQ(vbar->Max(), 99);
  EXPECT_EQ(vbar->PageSize(), page);
  EXPECT_EQ(vbar->LargeChange(), page);
  EXPECT_TRUE(hbar->Both());  // follows the vertical bar's visibility

  struct Step {
    const char* what;
    std::function<void()> act;
    int top;
  };
  const gdi::Point upButton = vbar->ClientToScreen({8, vbar->Height() - 5});
  const Step steps[] = {
      {"the bar's down-the-list button", [&] { screen->click(upButton); }, 1},
      {"a page in the bar's track", [&] { screen->click(vbar->ClientToScreen({8, vbar->Height() - 30})); }, 1 + page},
      {"End in the list", [&] { screen->click(view->ClientToScreen({50, 60})); screen->pressKey(user::VK_END); },
       100 - page},
      {"the wheel over the list", [&] { screen->wheel(view->ClientToScreen({50, 100}), 120); }, 100 - page - 3},
      {"Home in the list", [&] { screen->pressKey(user::VK_HOME); }, 0},
  };
  for (const Step& s : steps) {
    s.act();
    Pump();
    EXPECT_EQ(TopIndex(*view), s.top) << s.what;
    EXPECT_EQ(vbar->Position(), s.top) << s.what;
  }

  // A wider column needs the horizontal bar; moving it scrolls the view sideways.
  view->Columns().Items(1)->SetWidth(500);
  Pump();
  EXPECT_TRUE(hbar->Visible());
  hbar->SetPosition(40);
  Pump();
  EXPECT_EQ(controls::ListView(view->Handle()).scrollInfo(controls::SB_HORZ).nPos, 40);

  // Bars that outlive the list view go on working on their own.
  delete view;
  vbar->SetPosition(5);
  EXPECT_EQ(vbar->Position(), 5);
}

}  // namespace
}  // namespace skin
