#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gdi/png_codec.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/system_values.h"
#include "skin_menus_fixture.h"

namespace skin_test {
namespace {

using skin::TbsSkinPopupWindow;

class SkinMenuLookTest : public SkinMenusTest {
 protected:
  // The menu's window as the screen shows it.
  gdi::Bitmap Shot(std::size_t level = 0) { return desktop->captureWindow(Level(level).Handle()); }
  const gdi::Bitmap& WindowPicture() const { return data->ActivePictures.at(1); }
  const gdi::Bitmap& ItemPicture() const { return data->ActivePictures.at(2); }
  // Pixel (x, y) of item i in window coordinates of a shot.
  gdi::Color ItemPixel(const gdi::Bitmap& shot, int i, int x, int y) {
    const gdi::Rect r = Level(0).ItemViews.at(std::size_t(i))->ItemRect;
    return shot.colorAt(r.left + x, r.top + y);
  }
  static std::filesystem::path ShotPath(const char* name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "albumora_shots";
    std::filesystem::create_directories(dir);
    return dir / name;
  }
};

TEST_F(SkinMenuLookTest, FrameAndItemsComeFromTheSkinPicturesAndTheHighlightMorphsOnTheClock) {
  LoadSkin();
  menu->SetSkinData(data);
  Add("&Open");
  Add("-");
  Add("E&xit");
  menu->Popup(100, 100);
  Pump();
  TbsSkinPopupWindow& level = Level(0);
  ASSERT_NE(level.WindowRecord, nullptr);
  ASSERT_NE(level.ItemRecord, nullptr);
  // The frame's corners are the window picture's corners; the items sit in "itemsrect".
  gdi::Bitmap shot = Shot();
  const gdi::Bitmap& frame = WindowPicture();
  EXPECT_EQ(shot.colorAt(0, 0), frame.colorAt(0, 0));
  EXPECT_EQ(shot.colorAt(shot.width() - 1, shot.height() - 1), frame.colorAt(frame.width() - 1, frame.height() - 1));
  EXPECT_EQ(level.ItemViews[0]->ItemRect.topLeft(), (gdi::Point{2, 2}));
  // The first item opens highlighted and fades in: 0.2 per 20 ms.
  EXPECT_EQ(level.ItemViews[0]->MorphFactor, 0.0);
  const gdi::Color normalEnd = ItemPicture().colorAt(1, 1);    // "skinrect" 0,0,70,20, left end
  const gdi::Color activeEnd = ItemPicture().colorAt(1, 21);   // "activeskinrect" 0,20,70,40
  ASSERT_NE(normalEnd, activeEnd);
  EXPECT_EQ(ItemPixel(Shot(), 2, 1, 1), normalEnd);
  Advance(20);
  EXPECT_DOUBLE_EQ(level.ItemViews[0]->MorphFactor, 0.2);
  const gdi::Color between = ItemPixel(Shot(), 0, 1, 1);
  EXPECT_NE(between, normalEnd);
  EXPECT_NE(between, activeEnd);
  Advance(80);
  EXPECT_DOUBLE_EQ(level.ItemViews[0]->MorphFactor, 1.0);
  EXPECT_EQ(ItemPixel(Shot(), 0, 1, 1), activeEnd);
  // The separator is the record's "dividerrect" cut to the item's width.
  EXPECT_EQ(ItemPixel(Shot(), 1, 1, 2), ItemPicture().colorAt(1, 42));
  EXPECT_EQ(level.ItemViews[1]->ItemRect.height(), 6);
  // Moving down fades the first item out and the last one in.
  Key(user::VK_DOWN);
  Advance(100);
  EXPECT_EQ(level.ItemViews[0]->MorphFactor, 0.0);
  EXPECT_EQ(level.ItemViews[2]->MorphFactor, 1.0);
  shot = Shot();
  EXPECT_EQ(ItemPixel(shot, 0, 1, 1), normalEnd);
  EXPECT_EQ(ItemPixel(shot, 2, 1, 1), activeEnd);
  // The highlighted text is drawn in "activefontcolor" (white) inside "textrect".
  bool whiteText = false;
  const gdi::Rect r = level.ItemViews[2]->ItemRect;
  for (int y = r.top + 2; y < r.top + 18; ++y)
    for (int x = r.left + 22 + 16; x < r.left + 60; ++x) whiteText |= shot.colorAt(x, y) == 0xFFFFFF;
  EXPECT_TRUE(whiteText);
  gdi::writePngFile(shot, ShotPath("skinned_menu.png"));
}

TEST_F(SkinMenuLookTest, WithoutASkinTheMenuHasThePlainLook) {
  menu->SetSkinData(data);  // assigned but empty
  Add("&Open");
  Add("-");
  Add("E&xit")->SetEnabled(false);
  menu->Popup(100, 100);
  Pump();
  TbsSkinPopupWindow& level = Level(0);
  EXPECT_EQ(level.WindowRecord, nullptr);
  const gdi::Bitmap shot = Shot();
  using namespace gdi;
  // Frame in button shadow, then a window-colour line, the glyph column in button face.
  EXPECT_EQ(shot.colorAt(0, 10), sysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(shot.colorAt(1, 10), sysColor(COLOR_WINDOW));
  // Rows of the default height (20) and 4 for a separator, inside a 2-pixel frame.
  EXPECT_EQ(level.ItemViews[0]->ItemRect, (Rect{2, 2, shot.width() - 2, 22}));
  EXPECT_EQ(level.ItemViews[1]->ItemRect.height(), 4);
  EXPECT_EQ(shot.height(), 20 + 4 + 20 + 4);
  // The highlighted first item: navy frame, fill 0xD2BDB6.
  EXPECT_EQ(ItemPixel(shot, 0, 0, 0), Color(0x800000));
  EXPECT_EQ(ItemPixel(shot, 0, 5, 5), Color(0xD2BDB6));
  // The others: glyph column in button face, the rest in the window colour; the separator
  // line in button shadow at half the row's height.
  EXPECT_EQ(ItemPixel(shot, 2, 5, 5), sysColor(COLOR_BTNFACE));
  EXPECT_EQ(ItemPixel(shot, 2, 60, 1), sysColor(COLOR_WINDOW));
  EXPECT_EQ(ItemPixel(shot, 1, 30, 2), sysColor(COLOR_BTNSHADOW));
  gdi::writePngFile(shot, ShotPath("plain_menu.png"));
}

}  // namespace
}  // namespace skin_test
