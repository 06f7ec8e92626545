// A skin made in memory for the frame tests: the shipped skin's frame geometry (a 162 x 140
// frame picture, "clientrect" 5,24,157,135) on pictures whose every pixel tells where it came
// from, a mask with cut-off corners, a caption and caption buttons whose images live in a state
// picture.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/color.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_object_records.h"
#include "skin/frame/frame_geometry.h"

namespace frame_test {

// Frame picture pixel (x, y): red x, green y, blue 100 (inactive picture: blue 200).
inline gdi::Pixel FramePixel(int x, int y, int blue = 100) { return gdi::makePixel(std::uint8_t(x), std::uint8_t(y), std::uint8_t(blue)); }
// State picture pixel: red 255 - x, green y, blue 50.
inline gdi::Pixel StatePixel(int x, int y) { return gdi::makePixel(std::uint8_t(255 - x), std::uint8_t(y), 50); }

inline gdi::Bitmap PositionPicture(int width, int height, gdi::Pixel (*pixel)(int, int)) {
  gdi::Bitmap picture(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixelAt(x, y, pixel(x, y));
  return picture;
}

inline gdi::Pixel ActiveFramePixel(int x, int y) { return FramePixel(x, y); }
inline gdi::Pixel InactiveFramePixel(int x, int y) { return FramePixel(x, y, 200); }

// Corner cut of the mask: pixels with x + y < kCut (and the mirrored ones) are white.
inline constexpr int kCut = 4;
inline bool MaskedOut(int x, int y, int width, int height) {
  const int dx = std::min(x, width - 1 - x), dy = std::min(y, height - 1 - y);
  return dx + dy < kCut;
}
inline gdi::Bitmap CornerMask(int width, int height) {
  gdi::Bitmap mask(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (MaskedOut(x, y, width, height)) mask.setPixelAt(x, y, 0xFFFFFF);
  return mask;
}

template <class Record>
Record& AddRecord(skin::TbsSkinData& skin, const std::string& type, const std::string& name) {
  std::unique_ptr<skin::TbsDataSkinObject> record = skin::CreateSkinObjectRecord(type, name);
  auto& typed = dynamic_cast<Record&>(*record);
  skin.SkinObjects.push_back(std::move(record));
  return typed;
}

inline skin::TbsDataSkinStdButton& AddButton(skin::TbsSkinData& skin, const std::string& name, skin::TbsSkinCommand command,
                                             int row) {
  auto& b = AddRecord<skin::TbsDataSkinStdButton>(skin, "stdbutton", name);
  b.activepictureindex = 0;
  b.skinrectinapicture = true;
  b.skinrect = {0, row, 14, row + 14};
  b.activeskinrect = {14, row, 28, row + 14};
  b.inactiveskinrect = {42, row, 56, row + 14};
  b.downrect = {28, row, 42, row + 14};
  b.disableskinrsect = {56, row, 70, row + 14};
  b.morphing = true;
  b.command = command;
  return b;
}

// The shipped skin's frame values with the pictures above. withObjects adds a caption and the
// close, minimize, maximize and roll-up buttons (images in the state picture) and a
// system-menu button whose normal image is part of the frame picture.
inline void FillTestSkin(skin::TbsSkinData& skin, bool withObjects = true, bool withMask = true) {
  skin.ClearSkin();
  skin.Picture = PositionPicture(162, 140, &ActiveFramePixel);
  if (withMask) skin.Mask = CornerMask(162, 140);
  skin.ActivePictures.push_back(PositionPicture(70, 140, &StatePixel));
  skin.lefttoppoint = {34, 26};
  skin.righttoppoint = {80, 28};
  skin.leftbottompoint = {8, 131};
  skin.rightbottompoint = {151, 131};
  skin.clientrect = {5, 24, 157, 135};
  skin.bgpictureindex = -1;
  skin.maskrectarea = {4, 3, 159, 137};
  skin.hittestlefttoppoint = {9, 9};
  skin.hittestrighttoppoint = {153, 8};
  skin.hittestleftbottompoint = {6, 133};
  skin.hittestrightbottompoint = {154, 132};
  skin.buttonsrect = {92, 5, 154, 21};
  skin.captionrect = {0, 0, 0, 0};
  skin.buttonsoffset = 1;
  skin.borderwidth = 3;
  if (withObjects) {
    auto& caption = AddRecord<skin::TbsDataSkinCaption>(skin, "caption", "caption");
    caption.activepictureindex = 0;
    caption.skinrect = {24, 3, 89, 21};
    caption.activeskinrect = {4, 3, 69, 21};
    caption.morphing = true;
    caption.textrect = {5, 3, 61, 15};
    caption.fontcolor = 0xC0C0C0;
    caption.activefontcolor = 0xFFFFFF;
    AddButton(skin, "closebutton", skin::cmClose, 24);
    AddButton(skin, "minimizebutton", skin::cmMinimize, 38);
    auto& maximize = AddButton(skin, "maximizebutton", skin::cmMaximize, 66);
    maximize.restorerect = {0, 80, 14, 94};
    maximize.restoreactiverect = {14, 80, 28, 94};
    maximize.restoredownrect = {28, 80, 42, 94};
    maximize.restoreinactiverect = {42, 80, 56, 94};
    AddButton(skin, "rollupbutton", skin::cmRollUp, 94);
    auto& sys = AddButton(skin, "sysmenubutton", skin::cmSysMenu, 122);
    sys.skinrectinapicture = false;
    sys.skinrect = {6, 5, 20, 19};
  }
  skin.SkinEmpty = false;
}

inline skin::FrameSkinInfo ToolSkinInfo() {
  skin::TbsSkinData data;
  FillTestSkin(data, false);
  return skin::FrameSkinInfoOf(data);
}

}  // namespace frame_test
