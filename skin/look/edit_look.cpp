/*
 * Draws an edit box's frame, its optional right-hand button and the band behind its text from an
 * edit record's picture, with plain-look overloads for the same calls. EditStateRect,
 * EditButtonStateRect and EditTextColor choose images and colour per state. The frame is built as
 * a bitmap at the record's height with the button's image copied into it, then put onto rect
 * either 1:1 or stretched.
 */
#include "skin/look/edit_look.h"

#include <algorithm>

#include "skin/data/plain_look.h"
#include "skin/data/raster_images.h"

namespace skin {

namespace {
bool Active(LookState state) { return state.hot || state.focused; }

// A rectangle of the picture copied 1:1 onto dc at dest's top-left corner, cut to dest.
void CopyPicturePart(gdi::DeviceContext& dc, const gdi::Bitmap& picture, const Rect& source, const Rect& dest) {
  // Copies only the overlap of the two sizes, so nothing lands outside dest.
  dc.bitBlt(dest.left, dest.top, std::min(source.width(), dest.width()), std::min(source.height(), dest.height()),
            picture, source.left, source.top);
}

// The image at its own height onto dc over rect: 1:1, or stretched to the rectangle.
void PutImage(gdi::DeviceContext& dc, const gdi::Bitmap& image, const Rect& rect, bool keepHeight) {
  // A matching height needs no stretch, so the image is copied 1:1.
  if (keepHeight || image.height() == rect.height()) {
    dc.bitBlt(rect.left, rect.top, image.width(), image.height(), image, 0, 0);
  } else {
    dc.stretchBlt(rect, image, image.bounds());
  }
}
}  // namespace

Rect EditStateRect(const TbsDataSkinEditControl& record, LookState state) {
  return Active(state) && !IsEmptyRect(record.activeskinrect) ? record.activeskinrect : record.skinrect;
}

const Rect* EditButtonStateRect(const TbsDataSkinEditControl& record, LookState button) {
  if (button.disabled && !IsEmptyRect(record.unenabledbuttonrect)) return &record.unenabledbuttonrect;
  // When pressed without a down image, the active button image is returned.
  if (button.pressed) return IsEmptyRect(record.downbuttonrect) ? &record.activebuttonrect : &record.downbuttonrect;
  // nullptr leaves the button as the frame image draws it.
  return button.hot ? &record.activebuttonrect : nullptr;
}

gdi::Color EditTextColor(const TbsDataSkinEditControl& record, LookState state) {
  if (state.disabled) return record.disabledfontcolor;
  return Active(state) ? record.activefontcolor : record.fontcolor;
}

void DrawEditFrameLook(gdi::DeviceContext& dc, const TbsDataSkinEditControl& record, const gdi::Bitmap& picture,
                       const Rect& rect, LookState state, const EditButtonLook& button, bool keepSkinHeight) {
  const int skinHeight = HeightOfRect(record.skinrect);
  gdi::Bitmap frame;
  // The state image is cut with end widths measured on skinrect, so both are taken at the same
  // width.
  CutHorizontal(record.lefttoppoint.x, WidthOfRect(record.skinrect) - record.righttoppoint.x, frame, rect.width(),
                EditStateRect(record, state), picture);
  // The button is drawn into the frame bitmap before it is put onto dc, so it stretches with the
  // frame.
  if (const Rect* part = IsEmptyRect(button.rect) ? nullptr : EditButtonStateRect(record, button.state)) {
    gdi::DeviceContext frameDc(frame);
    Rect dest = button.rect;
    // The frame bitmap is at the skin's height, so the button's place shrinks by the difference.
    // For example, a 30-pixel box with a 22-pixel skin loses 8 pixels at the bottom, which the
    // stretch then restores.
    if (!keepSkinHeight) dest.bottom -= rect.height() - skinHeight;
    CopyPicturePart(frameDc, picture, *part, dest);
  }
  PutImage(dc, frame, rect, keepSkinHeight);
}

void DrawEditFrameLook(gdi::DeviceContext& dc, const Rect& rect, LookState, const EditButtonLook& button) {
  // The plain body stops where the button's width begins, and the button is drawn over its own
  // rectangle.
  const Rect body{rect.left, rect.top, rect.right - button.rect.width(), rect.bottom};
  dc.frameRect(body, plain::ShadowColor());
  dc.frameRect(Rect{body.left + 1, body.top + 1, body.right - 1, body.bottom - 1}, plain::FaceColor());
  dc.fillRect(Rect{body.left + 2, body.top + 2, body.right - 2, body.bottom - 2}, plain::WindowColor());
  if (!IsEmptyRect(button.rect)) {
    plain::DrawPart(dc, button.rect, plain::StateOf(button.state.pressed, button.state.hot));
  }
}

void DrawEditBackgroundLook(gdi::DeviceContext& dc, const TbsDataSkinEditControl& record,
                            const gdi::Bitmap& picture, const Rect& rect, LookState state, bool keepSkinHeight) {
  const Rect look = EditStateRect(record, state);
  const Rect& c = record.clientrect;
  // The record's client rectangle, moved to the state image's origin in the picture.
  const Rect source{look.left + c.left, look.top + c.top, look.left + c.right, look.top + c.bottom};
  gdi::Bitmap band;
  // The end widths are measured from the client rectangle's edges and floored at 0 when a corner
  // point lies outside it. For example, lt.x 6 and c.left 3 give 3.
  CutHorizontal(std::max(0, record.lefttoppoint.x - c.left), std::max(0, c.right - record.righttoppoint.x), band,
                rect.width(), source, picture);
  if (keepSkinHeight) {
    dc.bitBlt(rect.left, rect.top, band.width(), band.height(), band, 0, 0);
  } else {
    dc.stretchBlt(rect, band, band.bounds());
  }
}

void DrawEditBackgroundLook(gdi::DeviceContext& dc, const Rect& rect, LookState) {
  dc.fillRect(rect, plain::WindowColor());
}

}  // namespace skin
