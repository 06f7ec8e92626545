/*
 * Tests the skinned edit box in two layers. First, pure geometry functions turn an input record
 * (skin rects, width, height, button mode) into the client area, the text area, the button
 * rectangle and the held height. Then a live box sits on the fixture's form and is checked by its
 * captured pixels against the controls picture. It is also checked on font colour across focus,
 * hover and enabled states, on keys kept out of the text, on read-only behaviour, on the context
 * menu's items by state, and on button mode's hit test and click. Skin() must run before
 * ShowForm() for the skinned cases.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/gdi/png_codec.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/messages.h"
#include "platform/user/system_values.h"
#include "skin/controls/skin_edit.h"
#include "skin/frame/skin_frame.h"
#include "skin/menus/skin_menu.h"
#include "skin_controls_fixture.h"

namespace skin_test {
namespace {

using skin::EditGeometryInput;
using skin::TbsSkinEdit;

// The record is 57 wide, and its client part ends 3 short of that. On a box 105 wide, the client's
// right edge is 105 - 3 = 102. Its bottom is the held height 21 less 3, which is 18, or 30 - 3 =
// 27 when the height is free. Unskinned boxes inset by 2, and a plain button takes a square as
// wide as the height, which is 20.
TEST(SkinEditGeometry, FrameInsetsTextAreaButtonAndHeldHeight) {
  EditGeometryInput stored;  // the shipped "edit" record
  stored.skinned = true;
  stored.skinRect = {225, 98, 282, 119};
  stored.skinClientRect = {3, 3, 54, 18};
  // The right piece starts at x 48 of the record, which leaves a right piece 9 wide.
  stored.rightPartWidth = 57 - 48;
  stored.width = 105;
  stored.height = 21;
  EditGeometryInput withButton = stored;
  withButton.buttonMode = true;
  withButton.buttonRect = {50, 2, 55, 19};  // in the right piece: moves with the width
  EditGeometryInput leftButton = withButton;
  leftButton.buttonRect = {10, 2, 20, 19};  // left of the right piece: stays
  EditGeometryInput freeHeight = stored;
  freeHeight.useSkinFont = false;
  freeHeight.height = 30;
  EditGeometryInput plain;
  plain.width = 100;
  plain.height = 20;
  EditGeometryInput plainButton = plain;
  plainButton.buttonMode = true;
  struct Case {
    const char* name;
    EditGeometryInput in;
    gdi::Rect client;
    gdi::Rect editArea;
    gdi::Rect button;
  };
  const Case cases[] = {
      {"stored record", stored, {3, 3, 102, 18}, {3, 3, 102, 18}, {}},
      {"button in the right piece", withButton, {3, 3, 102, 18}, {3, 3, 102, 18}, {98, 2, 103, 19}},
      {"button in the middle", leftButton, {3, 3, 102, 18}, {3, 3, 102, 18}, {10, 2, 20, 19}},
      {"free height", freeHeight, {3, 3, 102, 27}, {3, 3, 102, 27}, {}},
      {"plain", plain, {2, 2, 98, 18}, {2, 2, 98, 18}, {}},
      {"plain button", plainButton, {2, 2, 78, 18}, {2, 2, 78, 18}, {80, 0, 100, 20}},
  };
  // Each case is checked both through EditClientArea and through CalcEditRects. Both are fed the
  // same input, so the two must agree.
  for (const Case& c : cases) {
    EXPECT_EQ(skin::EditClientArea(c.in), c.client) << c.name;
    const skin::EditRects rects = skin::CalcEditRects(c.in);
    EXPECT_EQ(rects.editArea, c.editArea) << c.name;
    EXPECT_EQ(rects.buttonRect, c.button) << c.name;
  }
  EXPECT_EQ(skin::EditBoundsHeight(stored, 18, 99), 21);  // skinned: the record's height
  EXPECT_EQ(skin::EditBoundsHeight(freeHeight, 18, 26), 26);  // free: the font's
  EXPECT_EQ(skin::EditBoundsHeight(plain, 18, 26), 18);  // unskinned with the skin font: as asked
}

// A frame and a box sit on the fixture's form. The box is set 18 high, so a skinned record's 21
// must override it.
class SkinEditTest : public SkinControlsTest {
 protected:
  SkinEditTest() {
    frame = new skin::TbsSkinFrame(form);
    edit = new TbsSkinEdit(form);
    edit->SetParent(form);
    edit->SetBounds(20, 20, 105, 18);
  }
  // The skin is loaded before either control gets the data, so both read a filled record.
  void Skin() {
    LoadSkin();
    frame->SetSkinData(data);
    edit->SetSkinData(data);
  }
  // If no "edit" record exists, FindSkinControl's -1 cast to size_t is out of range, and at()
  // throws rather than reading past the vector.
  skin::TbsDataSkinEditControl& Record() {
    return dynamic_cast<skin::TbsDataSkinEditControl&>(*data->SkinControls.at(std::size_t(data->FindSkinControl("edit"))));
  }
  // The default point lies inside the text area of both the plain and the skinned layout.
  gdi::Point Inside(int x = 10, int y = 8) { return edit->ClientToScreen({x, y}); }
  // Whether the box's text area shows colour c: some pixel within a small distance of it
  // (the glyphs' edges are smoothed, their stems come close to the colour).
  bool TextAreaHas(gdi::Color c) {
    const gdi::Bitmap shot = Capture(*edit);
    const gdi::Rect area = edit->Rects().editArea;
    // A pixel counts as near only when each of the red, green and blue bytes lies within 40 of
    // c's.
    auto near = [c](gdi::Color p) {
      for (int shift : {0, 8, 16})
        if (std::abs(int((p >> shift) & 0xFF) - int((c >> shift) & 0xFF)) > 40) return false;
      return true;
    };
    // Only the text area is scanned, so frame pixels from the skin picture cannot match by chance.
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (near(shot.colorAt(x, y))) return true;
    return false;
  }
  skin::TbsSkinFrame* frame = nullptr;
  TbsSkinEdit* edit = nullptr;
};

TEST_F(SkinEditTest, TheStoredRecordSizesFramesAndFillsTheBox) {
  Skin();
  ShowForm();
  EXPECT_EQ(edit->Height(), 21);
  // This is the "stored record" geometry case, seen through the desktop's client rect.
  EXPECT_EQ(desktop->clientRectInWindow(edit->Handle()), (gdi::Rect{3, 3, 102, 18}));
  edit->SetText("12345");
  Pump();
  const gdi::Bitmap shot = Capture(*edit);
  const gdi::Bitmap& picture = ControlsPicture();
  // Left end, right end and the tiled middle of the frame come from "skinrect".
  EXPECT_EQ(shot.colorAt(1, 1), picture.colorAt(225 + 1, 98 + 1));
  // Pixel 104,20 is the box's bottom-right pixel and maps to the record's last column and row,
  // 281,118.
  EXPECT_EQ(shot.colorAt(104, 20), picture.colorAt(281, 118));
  // The left piece is 8 wide, and the middle repeats a 40-pixel tile. Column 60 is 52 into the
  // middle, 52 % 40 = 12, so it reads the record at x 225 + 20.
  EXPECT_EQ(shot.colorAt(60, 1), picture.colorAt(225 + 8 + (60 - 8) % 40, 98 + 1));
  // The background under the text is the record's client part, and the text is drawn on it.
  // (the last text-area column is the last column of the record's client part, 228 + 51 - 1)
  EXPECT_EQ(shot.colorAt(101, 16), picture.colorAt(278, 98 + 16));
  EXPECT_TRUE(TextAreaHas(0x000000));
  // These steps only write a PNG of a focused box with a selection to the temp folder, for looking
  // at. Nothing is asserted on it.
  std::filesystem::create_directories(std::filesystem::temp_directory_path() / "albumora_shots");
  edit->SetFocus();
  edit->SetSel(1, 3);
  Pump();
  gdi::writePngFile(Capture(*edit), std::filesystem::temp_directory_path() / "albumora_shots" / "skinned_edit.png");
}

TEST_F(SkinEditTest, FontColourFollowsFocusHoverAndEnabled) {
  LoadSkin();
  // The colours are set on the record before SetSkinData, so the box reads them when it is
  // skinned.
  Record().fontcolor = 0x0000C0;
  Record().activefontcolor = 0x00A000;
  Record().disabledfontcolor = 0x808080;
  frame->SetSkinData(data);
  edit->SetSkinData(data);
  auto* other = new classlib::TEdit(form);
  other->SetParent(form);
  other->SetBounds(20, 100, 100, 21);
  ShowForm();
  edit->SetText("8888");
  edit->AutoSelect = false;  // the text stays unselected, so it shows in the font colour
  other->SetFocus();
  Pump();
  struct Step {
    const char* name;
    std::function<void()> act;
    gdi::Color colour;
  };
  const Step steps[] = {
      {"normal", [] {}, 0x0000C0},
      {"focused", [&] { edit->SetFocus(); }, 0x00A000},
      {"focused and hovered", [&] { screen->moveMouse(Inside()); }, 0x00A000},
      {"focus lost under the pointer", [&] { other->SetFocus(); }, 0x00A000},
      {"pointer left", [&] { screen->moveMouse(form->ClientToScreen({400, 200})); }, 0x0000C0},
      {"hovered", [&] { screen->moveMouse(Inside()); }, 0x00A000},
      {"disabled", [&] {
         // The pointer is moved off first, so the disabled colour is not masked by hover.
         screen->moveMouse(form->ClientToScreen({400, 200}));
         edit->SetEnabled(false);
       },
       0x808080},
      {"enabled again", [&] { edit->SetEnabled(true); }, 0x0000C0},
  };
  // Each step's action runs in order on the state the one before left, so the list's order
  // matters.
  for (const Step& s : steps) {
    s.act();
    Pump();
    // Both the font property and the drawn glyphs must carry the step's colour.
    EXPECT_EQ(classlib::ColorToRGB(edit->Font().Color()), s.colour) << s.name;
    EXPECT_TRUE(TextAreaHas(s.colour)) << s.name;  // the text is drawn in it
  }
}

TEST_F(SkinEditTest, ReturnAndEscapeStayOutAndReadOnlyKeepsTheText) {
  Skin();
  ShowForm();
  std::vector<char32_t> pressed;
  edit->OnKeyPress = [&](classlib::TObject*, char32_t& key) { pressed.push_back(key); };
  edit->SetFocus();
  edit->SetText("abc");
  edit->SetSel(3, 0);
  Pump();
  // Return is sent both as a key and as a typed carriage return. Together with Escape, the handler
  // must see codes 13 and 27 while the text stays "abc".
  screen->pressKey(user::VK_RETURN);
  screen->typeText("\r");
  screen->pressKey(user::VK_ESCAPE);
  Pump();
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_NE(std::find(pressed.begin(), pressed.end(), char32_t(13)), pressed.end());
  EXPECT_NE(std::find(pressed.begin(), pressed.end(), char32_t(27)), pressed.end());

  edit->SetReadOnly(true);
  edit->SetSel(0, 2);
  desktop->setClipboardText("zz");
  screen->pressKey(user::VK_DELETE);
  Pump();
  // Editing messages sent straight to the window must not change a read-only box either.
  for (user::UINT m : {user::WM_CUT, user::WM_PASTE, user::WM_CLEAR, user::WM_UNDO}) desktop->sendMessage(edit->Handle(), m);
  EXPECT_EQ(edit->Text(), "abc");
  // Copy still works in read-only mode and takes the selected first two characters.
  desktop->sendMessage(edit->Handle(), user::WM_COPY);
  EXPECT_EQ(desktop->clipboardText(), "ab");
}

TEST_F(SkinEditTest, ContextMenuOffersTheEditCommandsByState) {
  Skin();
  ShowForm();
  edit->SetText("hello");
  edit->SetFocus();
  edit->SetSel(5, 0);
  desktop->setClipboardText("");
  // The caret is put at the end with an empty clipboard, so no command but select all applies.
  Pump();
  screen->click(Inside(), user::MouseButton::Right);
  Pump();
  skin::TbsSkinMenu& engine = frame->SkinMenu();
  ASSERT_TRUE(engine.Showing());
  ASSERT_NE(edit->EditMenu(), nullptr);
  const skin::TbsSkinPopupWindow& level = *engine.MenuWindows.at(0);
  struct Row {
    const char* caption;
    bool enabled;
  };
  auto rows = [&] {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& item : level.ItemViews) out.emplace_back(item->MenuItem->Caption(), item->MenuItem->Enabled());
    return out;
  };
  // No selection, nothing to undo, an empty clipboard: only "select all".
  const std::vector<std::pair<std::string, bool>> none{{"撤消", false}, {"-", true},     {"剪切", false},
                                                       {"复制", false}, {"粘贴", false}, {"删除", false},
                                                       {"-", true},     {"选择所有", true}};
  EXPECT_EQ(rows(), none);
  screen->pressKey(user::VK_ESCAPE);
  Pump();
  EXPECT_FALSE(engine.Showing());
  // Everything selected, text on the clipboard: cut, copy, paste and delete, no select all.
  edit->SelectAll();
  desktop->setClipboardText("x");
  screen->click(Inside(), user::MouseButton::Right);
  Pump();
  ASSERT_TRUE(engine.Showing());
  const auto& all = *engine.MenuWindows.at(0);
  std::vector<bool> enabled;
  for (const auto& item : all.ItemViews) enabled.push_back(item->MenuItem->Enabled());
  // The order is undo, separator, cut, copy, paste, delete, separator, select all. With everything
  // already selected, select all turns off.
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, true, true, true, true, false}));
  // Choosing "复制" copies; the box frees its menu once the command has run.
  screen->click([&] {
    const gdi::Rect r = all.ItemScreenRect(3);
    return gdi::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }());
  Pump();
  EXPECT_EQ(desktop->clipboardText(), "hello");
  EXPECT_EQ(edit->EditMenu(), nullptr);
  EXPECT_FALSE(engine.Showing());
  // With resource strings on the frame's skin the captions come from them.
  data->SetResourceStrData(new skin::TbsResourceStrData(form));
  screen->click(Inside(), user::MouseButton::Right);
  Pump();
  ASSERT_TRUE(engine.Showing());
  EXPECT_EQ(engine.MenuWindows.at(0)->ItemViews.at(0)->MenuItem->Caption(), "Undo");
  EXPECT_EQ(engine.MenuWindows.at(0)->ItemViews.at(7)->MenuItem->Caption(), "Select All");
  engine.CloseMenu();
}

TEST_F(SkinEditTest, ButtonModeHasAPushButtonAtTheRightEnd) {
  edit->SetButtonMode(true);
  int clicks = 0;
  edit->OnButtonClick = [&](classlib::TObject*) { ++clicks; };
  ShowForm();
  const gdi::Rect button = edit->Rects().buttonRect;
  // With no skin, the button is a square the box's height wide at the right end: 105 - 18 = 87.
  EXPECT_EQ(button, (gdi::Rect{105 - 18, 0, 105, 18}));  // unskinned: the height as set
  const gdi::Point p = edit->ClientToScreen({0, 0});
  const gdi::Point origin = desktop->windowRect(edit->Handle()).topLeft();
  // The point is in window coordinates, from the window's top-left plus the button's offset. The
  // non-client hit test needs a screen point.
  const gdi::Point onButton{origin.x + button.left + 5, origin.y + 5};
  EXPECT_EQ(desktop->sendMessage(edit->Handle(), user::WM_NCHITTEST, 0, user::pointToLParam(onButton)),
            TbsSkinEdit::kButtonHit);
  screen->moveMouse(onButton);
  Pump();
  EXPECT_TRUE(edit->ButtonHot());
  // The hovered button is drawn in the hot shade.
  EXPECT_EQ(Capture(*edit).colorAt(button.left + 5, 5), gdi::Color(0xD2BDB6));
  screen->click(onButton);
  Pump();
  EXPECT_EQ(clicks, 1);
  // Clicking the button also moves the focus into the box.
  EXPECT_TRUE(edit->Focused());
  // The pointer moves onto the text area, still inside the box, and this alone must clear the
  // button's hot state.
  screen->moveMouse({p.x + 10, p.y + 8});
  Pump();
  EXPECT_FALSE(edit->ButtonHot());
}

}  // namespace
}  // namespace skin_test
