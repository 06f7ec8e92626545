// Drawing of the frame: the skinned non-client area composed from the frame picture's four
// bands, the unskinned fallback frame, and the client background. The frame component decides
// what to draw (state, objects); these functions only draw.
#pragma once

#include <functional>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "skin/data/frame_bands.h"
#include "skin/frame/frame_geometry.h"

namespace classlib {
class TBitmap;
}

namespace skin {

class TbsSkinData;

// The four bands of the frame for geometry's size, cut from the frame picture, or from the
// inactive picture when the window is inactive and the skin has one.
FrameBands ComposeFrameBands(const TbsSkinData& skin, const FrameGeometry& geometry, bool active);
// The same bands built again in the memory bands already has.
void ComposeFrameBands(const TbsSkinData& skin, const FrameGeometry& geometry, bool active, FrameBands& bands);

// Draws the bands around the client area: top at (0, 0), left at (0, top height), right at
// (width - right width, top height), bottom at (0, height - bottom height). When
// inactiveEffect is set, each band goes through that effect of the skin first.
void DrawFrameBands(gdi::DeviceContext& dc, const FrameBands& bands, const FrameGeometry& geometry,
                    std::optional<int> inactiveEffect);

// The whole skinned non-client paint: bands, objects drawn into them by drawObjects (may be
// empty), the client area left out of the device context, the inactive effect when the window
// is inactive and the skin renders its inactive look itself. The bands are built afresh on
// every paint, in the memory of bands (the painter's own, kept between paints for its memory
// only).
void PaintSkinnedFrame(gdi::DeviceContext& dc, FrameBands& bands, const TbsSkinData& skin, const FrameGeometry& geometry,
                       bool active, const std::function<void(FrameBands&)>& drawObjects);

// The unskinned frame: a caption strip (button face with alternating light and shadow lines
// outside the text) and three one-pixel edges around the window.
struct DefaultFrameLook {
  int width = 0;
  int height = 0;
  int captionHeight = 19;
  gdi::Rect captionRect;  // after the default buttons were placed (window coordinates)
  std::string text;
  gdi::FontSpec font;
  gdi::Color fontColor = 0;
};
// drawObjects draws the default buttons onto the caption bitmap (whose origin is the window's
// (3, 3)).
void PaintDefaultFrame(gdi::DeviceContext& dc, const DefaultFrameLook& look,
                       const std::function<void(gdi::DeviceContext&)>& drawObjects);

// The client background of clientWidth x clientHeight: button face unskinned or for a null
// "clientrect"; otherwise tiles of the frame picture's client part (or of the whole picture
// "bgpictureindex" names) from (0, 0). A logo, when not empty, is drawn centred (its
// transparency flag set to logoTransparent first).
void EraseClientBackground(gdi::DeviceContext& dc, const TbsSkinData* skin, int clientWidth, int clientHeight,
                           classlib::TBitmap* logo, bool logoTransparent);

// Tiles the whole of tile over (0, 0, width, height), cut at the right and bottom edges.
void TileFrom(gdi::DeviceContext& dc, const gdi::Bitmap& tile, int width, int height);

}  // namespace skin
