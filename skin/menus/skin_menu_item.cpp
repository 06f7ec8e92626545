/*
 * Draws one row of an open menu level into a bitmap of the row's size and copies it to the row's
 * place. Render picks the look: plain drawing when the row has no skin record, a strip cut from
 * the record's picture for separators, and otherwise the skinned look. While a morphing row's
 * factor has not yet reached its aim, both skinned looks are drawn and blended by MorphFactor. The
 * plain and skinned paths share DrawContent for the caption, short-cut text, submenu arrow and the
 * image or glyph. For a frame's system-menu items, the glyph is chosen by the item's component
 * name.
 */
#include "skin/menus/skin_menu_item.h"

#include <array>
#include <string_view>

#include "platform/gdi/text_format.h"
#include "skin/data/effect_bmp.h"
#include "skin/data/glyphs.h"
#include "skin/data/plain_look.h"
#include "skin/data/raster_images.h"
#include "skin/look/menu_item_look.h"
#include "skin/menus/skin_popup_window.h"

namespace skin {

namespace {
// Width of the glyph column when the level has no image list, and also the gap kept free at the
// right of the caption rectangle.
constexpr int kPlainGlyphColumn = 19;
constexpr int kSkinGlyphColumn = 16;

// The glyph a system-menu item of the frame draws, chosen by the item's component name.
using GlyphDrawer = void (*)(gdi::DeviceContext&, int, int, gdi::Color);
GlyphDrawer NamedGlyph(std::string_view name) {
  struct Entry {
    std::string_view name;
    GlyphDrawer draw;
  };
  static constexpr std::array<Entry, 8> kGlyphs{{{"BSF_CLOSE", DrawCloseGlyph},
                                                 {"TRAY_BSF_CLOSE", DrawCloseGlyph},
                                                 {"BSF_MINITEM", DrawMinimizeGlyph},
                                                 {"BSF_MAXITEM", DrawMaximizeGlyph},
                                                 {"BSF_RESTORE", DrawRestoreGlyph},
                                                 {"TRAY_BSF_RESTORE", DrawRestoreGlyph},
                                                 {"BSF_ROLLUP", DrawRollUpGlyph},
                                                 {"BSF_MINTOTRAY", DrawTrayGlyph}}};
  // The component name must match exactly. With no match the caller falls back to the check or
  // radio mark.
  for (const Entry& e : kGlyphs)
    if (e.name == name) return e.draw;
  return nullptr;
}
}  // namespace

void DrawSubmenuArrow(gdi::DeviceContext& dc, int x, int y, gdi::Color colour) {
  // The columns run from y+i to y+7-i, so they are 7, 5, 3 and 1 pixels tall: a right-pointing
  // triangle 4 wide and 7 tall, with its tip at (x+3, y+3).
  for (int i = 0; i <= 3; ++i) dc.fillRect(gdi::Rect{x + i, y + i, x + i + 1, y + 7 - i}, colour);
}

TbsSkinMenuItem::TbsSkinMenuItem(TbsSkinPopupWindow& window, classlib::TMenuItem* item,
                                 const TbsDataSkinMenuItem* record)
    : Window(window), MenuItem(item), ItemRecord(record) {
  // With no record, ItemPicture stays none, and neither Morphs nor DrawSeparator use a picture.
  if (record != nullptr) ItemPicture = window.SkinPicture(record->activepictureindex);
}

bool TbsSkinMenuItem::MorphPending() const {
  if (!InWindow) return false;
  // A highlighted row aims at 1 and any other row at 0. A hidden row never counts, because
  // MorphTick resets those itself.
  return Highlighted() ? MorphFactor < 1 : MorphFactor > 0;
}

gdi::Bitmap TbsSkinMenuItem::Render() const {
  const int width = ItemRect.width();
  const int height = ItemRect.height();
  gdi::Bitmap bitmap(width, height);
  // A zero or negative size yields the empty bitmap without drawing.
  if (width <= 0 || height <= 0) return bitmap;
  if (ItemRecord == nullptr) {
    gdi::DeviceContext dc(bitmap);
    DrawDefaultItem(dc, width, height);
  } else if (IsSeparator()) {
    DrawSeparator(bitmap);
  } else {
    const bool highlighted = Highlighted();
    const double aim = highlighted ? 1.0 : 0.0;
    // The blend happens only part way: at exactly 0 or 1 a single look is drawn.
    if (Morphs() && MorphFactor != aim) {
      gdi::Bitmap normal(width, height);
      DrawSkinItem(normal, false);
      gdi::Bitmap active(width, height);
      DrawSkinItem(active, true);
      TbsEffectBmp blend(normal);
      // The normal look is morphed toward the highlighted one by MorphFactor, with the blend kind
      // taken from the record.
      blend.MorphWith(int(ItemRecord->morphkind), TbsEffectBmp(active), MorphFactor);
      gdi::DeviceContext dc(bitmap);
      blend.DrawAt(dc, 0, 0);
    } else {
      DrawSkinItem(bitmap, highlighted);
    }
  }
  return bitmap;
}

LookState TbsSkinMenuItem::State(bool highlighted) const {
  return {.hot = highlighted, .disabled = !MenuItem->Enabled()};
}

void TbsSkinMenuItem::Draw(gdi::DeviceContext& dc) const {
  if (!InWindow) return;
  const gdi::Bitmap picture = Render();
  dc.bitBlt(ItemRect.left, ItemRect.top, picture.width(), picture.height(), picture, 0, 0);
}

void TbsSkinMenuItem::DrawDefaultItem(gdi::DeviceContext& dc, int width, int height) const {
  // With an image list, the column is the level's GlyphColumnWidth (image width + 5). Otherwise it
  // is the fixed plain width.
  const int g = Window.ItemImages != nullptr ? Window.GlyphColumnWidth : kPlainGlyphColumn;
  DrawMenuItemLook(dc, Rect{0, 0, width, height}, State(Highlighted()), g);
  if (IsSeparator()) {
    // The separator is a one-pixel line at half the height, starting after the glyph column.
    dc.fillRect(Rect{g, height / 2, width, height / 2 + 1}, plain::ShadowColor());
    return;
  }
  dc.setFont(gdi::Font(Window.ItemFont()));
  // The content sits 2 pixels in from every edge of the row.
  const Rect c{2, 2, width - 2, height - 2};
  // Without images the glyph sits 2 pixels further in than an image would.
  const int glyphX = Window.ItemImages != nullptr ? c.left : c.left + 2;
  DrawContent(dc, c, g, kPlainGlyphColumn, glyphX, dc.textColor());
}

void TbsSkinMenuItem::DrawSeparator(gdi::Bitmap& target) const {
  if (ItemPicture == nullptr) return;
  CutHorizontal(ItemRecord->dividerleftoffset, ItemRecord->dividerrightoffset, target, target.width(),
                ItemRecord->dividerrect, *ItemPicture);
}

void TbsSkinMenuItem::DrawSkinItem(gdi::Bitmap& target, bool highlighted) const {
  const TbsDataSkinMenuItem& r = *ItemRecord;
  const int width = target.width();
  gdi::DeviceContext dc(target);
  DrawMenuItemLook(dc, r, ItemPicture, Rect{0, 0, width, target.height()}, State(highlighted));
  Rect t = r.textrect;
  // The text rectangle grows by as much as the row is wider than the record's skin rectangle. With
  // a skin rectangle 100 wide, a row 160 wide and textrect.right 90, the right edge becomes 150.
  t.right += width - WidthOfRect(r.skinrect);
  dc.setFont(gdi::Font(Window.ItemFont()));
  const int g = Window.ItemImages != nullptr ? Window.GlyphColumnWidth : kSkinGlyphColumn;
  DrawContent(dc, t, g, kSkinGlyphColumn, t.left + 2, dc.textColor());
}

void TbsSkinMenuItem::DrawContent(gdi::DeviceContext& dc, const gdi::Rect& text, int glyphColumn, int rightGap,
                                  int glyphX, gdi::Color colour) const {
  using namespace gdi;
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.setTextColor(colour);
  // The caption and the short-cut use the same rectangle, left- and right-aligned, so both share
  // the row between the glyph column and the right gap.
  Rect caption{text.left + glyphColumn, text.top, text.right - rightGap, text.bottom};
  dc.drawText(MenuItem->Caption(), caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (MenuItem->ShortCut() != 0) {
    Rect shortCut{text.left + glyphColumn, text.top, text.right - rightGap, text.bottom};
    // DT_NOPREFIX makes a '&' in the short-cut text show as written, while the caption's '&' marks
    // an accelerator.
    dc.drawText(MenuItem->ShortCutText(), shortCut, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
  }
  const int middle = (text.top + text.bottom) / 2;
  // The arrow is 7 pixels tall, so starting 4 above the middle centres it.
  if (MenuItem->Count() > 0) DrawSubmenuArrow(dc, text.right - 7, middle - 4, colour);
  classlib::TCustomImageList* images = Window.ItemImages;
  const gdi::Bitmap* image = images != nullptr ? images->Image(MenuItem->ImageIndex()) : nullptr;
  if (image != nullptr) {
    const int y = middle - image->height() / 2;
    if (MenuItem->Enabled()) {
      dc.bitBlt(glyphX, y, image->width(), image->height(), *image, 0, 0);
    } else {
      // A disabled row's image is drawn from a greyed copy.
      TbsEffectBmp grey(*image);
      grey.ToGrey();
      grey.DrawAt(dc, glyphX, y);
    }
    if (MenuItem->Checked())
      dc.frameRect(Rect{glyphX - 1, y - 1, glyphX + image->width() + 1, y + image->height() + 1}, colour);
    // A row with an image never gets a named glyph or check mark.
    return;
  }
  if (GlyphDrawer draw = NamedGlyph(MenuItem->Name()); draw != nullptr) {
    draw(dc, glyphX, middle - 4, colour);
  } else if (MenuItem->Checked()) {
    if (MenuItem->RadioItem()) {
      dc.setPen(Pen{colour});
      dc.setBrush(Brush{colour});
      // The radio mark is a filled 6×6 circle centred on the middle line.
      dc.ellipse(Rect{glyphX + 1, middle - 3, glyphX + 7, middle + 3});
    } else {
      DrawCheckGlyph(dc, glyphX + 1, middle - 4, colour);
    }
  }
}

}  // namespace skin
