// TbsSkinMenuItem: the view of one menu item inside an open level: its rectangle, its states
// (highlighted, its submenu open, highlighted by the keyboard) and its drawing, in the skinned
// look of the first menu item record or the plain look, with the optional cross-fade between
// the normal and the highlighted look.
#pragma once

#include "platform/classlib/menus.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "skin/data/skin_object_records.h"
#include "skin/look/look_state.h"

namespace skin {

class TbsSkinPopupWindow;

class TbsSkinMenuItem {
 public:
  TbsSkinMenuItem(TbsSkinPopupWindow& window, classlib::TMenuItem* item, const TbsDataSkinMenuItem* record);
  virtual ~TbsSkinMenuItem() = default;
  TbsSkinMenuItem(const TbsSkinMenuItem&) = delete;
  TbsSkinMenuItem& operator=(const TbsSkinMenuItem&) = delete;

  TbsSkinPopupWindow& Window;
  classlib::TMenuItem* const MenuItem;
  const TbsDataSkinMenuItem* const ItemRecord;  // none: the plain look
  const gdi::Bitmap* ItemPicture = nullptr;     // the record's picture; none: nothing to cut

  gdi::Rect ItemRect;  // window coordinates
  bool InWindow = false;
  bool Active = false;       // highlighted
  bool Down = false;         // its submenu is open
  bool KeySelected = false;  // highlighted by opening the level or by the keyboard
  double MorphFactor = 0;    // 0 normal look ... 1 highlighted look

  bool IsSeparator() const { return MenuItem->IsLine(); }
  bool Usable() const { return MenuItem->Enabled() && !IsSeparator(); }
  bool Highlighted() const { return (Active || Down) && !IsSeparator(); }
  bool Morphs() const { return ItemRecord != nullptr && ItemRecord->morphing && ItemPicture != nullptr; }
  // True while a morph step is due: shown, and the factor short of the end the state aims at.
  virtual bool MorphPending() const;

  // Draws the item (when shown) into a bitmap of its size and copies it to ItemRect.
  void Draw(gdi::DeviceContext& dc) const;
  // The item's picture at its size.
  gdi::Bitmap Render() const;

 private:
  // The row's state for the look: hot when highlighted, disabled with its menu item.
  LookState State(bool highlighted) const;
  void DrawDefaultItem(gdi::DeviceContext& dc, int width, int height) const;
  void DrawSkinItem(gdi::Bitmap& target, bool highlighted) const;
  void DrawSeparator(gdi::Bitmap& target) const;
  // Caption, short-cut, submenu arrow and image or glyph, inside text (item coordinates).
  void DrawContent(gdi::DeviceContext& dc, const gdi::Rect& text, int glyphColumn, int rightGap, int glyphX,
                   gdi::Color colour) const;
};

// The four vertical lines of the submenu arrow from (x, y).
void DrawSubmenuArrow(gdi::DeviceContext& dc, int x, int y, gdi::Color colour);

}  // namespace skin
