/*
 * Paints window frames. For a skin, the four bands (top, left, right, bottom) are built from the
 * active or inactive frame picture and handed to a callback that draws objects into them. They are
 * then blitted around the client area, optionally through an inactive effect. Without a skin, a
 * plain bevelled frame with a striped caption is drawn instead. The client background is filled by
 * tiling a picture or part of the frame picture, with a logo centred on it. ClipSaver puts the
 * clip back wherever a path excludes the client area.
 */
#include "skin/frame/frame_painter.h"

#include <algorithm>
#include <array>

#include "platform/classlib/canvas.h"
#include "platform/classlib/graphics.h"
#include "skin/data/effect_bmp.h"
#include "skin/data/glyphs.h"
#include "skin/data/plain_look.h"
#include "skin/data/skin_data.h"

namespace skin {

namespace {

// Restores a device context's clip when drawing is done.
class ClipSaver {
 public:
  // The clip in force at construction is selected again by the destructor, so any exclusion made
  // meanwhile ends with the scope.
  explicit ClipSaver(gdi::DeviceContext& dc) : dc_(dc), saved_(dc.clipRegion()) {}
  ~ClipSaver() { dc_.selectClipRegion(saved_); }
  ClipSaver(const ClipSaver&) = delete;
  ClipSaver& operator=(const ClipSaver&) = delete;

 private:
  gdi::DeviceContext& dc_;
  gdi::Region saved_;
};

// An empty band is skipped; with an effect value the band goes through TbsEffectBmp and is drawn
// from there instead of being blitted directly.
void DrawBand(gdi::DeviceContext& dc, const gdi::Bitmap& band, int x, int y, std::optional<int> effect) {
  if (band.empty()) return;
  if (!effect) {
    dc.bitBlt(x, y, band.width(), band.height(), band, 0, 0);
    return;
  }
  TbsEffectBmp look(band);
  look.ApplyInactiveEffect(*effect);
  look.DrawAt(dc, x, y);
}

}  // namespace

// Returns fresh bands; the overload below fills caller-owned bands so they can be reused between
// paints.
FrameBands ComposeFrameBands(const TbsSkinData& skin, const FrameGeometry& geometry, bool active) {
  FrameBands bands;
  ComposeFrameBands(skin, geometry, active, bands);
  return bands;
}

void ComposeFrameBands(const TbsSkinData& skin, const FrameGeometry& geometry, bool active, FrameBands& bands) {
  // An inactive window uses the inactive picture only when the skin has one, else the active
  // picture.
  const gdi::Bitmap& picture = !active && !skin.InactivePicture.empty() ? skin.InactivePicture : skin.Picture;
  const SkinGeometry g{gdi::Rect{0, 0, picture.width(), picture.height()}, skin.lefttoppoint, skin.righttoppoint,
                       skin.leftbottompoint, skin.rightbottompoint, skin.clientrect};
  const TargetGeometry n{geometry.leftTop, geometry.rightTop, geometry.leftBottom, geometry.rightBottom,
                         geometry.clientRect, geometry.width, geometry.height};
  BuildFrameBands(g, picture, n, StretchFlags{skin.leftstretch, skin.rightstretch, skin.topstretch, skin.bottomstretch},
                  bands);
}

namespace {

struct PlacedBand {
  const gdi::Bitmap* band;
  gdi::Point at;
};

// The bands in drawing order with their places on the window.
std::array<PlacedBand, 4> BandPlaces(const FrameBands& bands, const FrameGeometry& geometry) {
  // Left and right bands start below the top band; the right and bottom bands align with the
  // window's right and bottom edges, e.g. width 400 and a 6-wide right band put it at x 394.
  const int topHeight = bands.top.height();
  return {PlacedBand{&bands.top, {0, 0}}, PlacedBand{&bands.left, {0, topHeight}},
          PlacedBand{&bands.right, {geometry.width - bands.right.width(), topHeight}},
          PlacedBand{&bands.bottom, {0, geometry.height - bands.bottom.height()}}};
}

}  // namespace

void DrawFrameBands(gdi::DeviceContext& dc, const FrameBands& bands, const FrameGeometry& geometry,
                    std::optional<int> inactiveEffect) {
  for (const PlacedBand& p : BandPlaces(bands, geometry)) DrawBand(dc, *p.band, p.at.x, p.at.y, inactiveEffect);
}

void PaintSkinnedFrame(gdi::DeviceContext& dc, FrameBands& bands, const TbsSkinData& skin, const FrameGeometry& geometry,
                       bool active, const std::function<void(FrameBands&)>& drawObjects) {
  ComposeFrameBands(skin, geometry, active, bands);
  if (drawObjects) drawObjects(bands);
  std::optional<int> effect;
  // The inactive effect applies only when the skin asks for automatic rendering; otherwise the
  // bands are drawn unchanged.
  if (!active && skin.autorenderinginactiveimage) effect = int(skin.inactiveeffect);
  // Bands sized from the client rectangle lie around it. Only when one reaches into it (the
  // objects step may have replaced a band) must the client area be left out of the clip.
  const gdi::Rect& client = geometry.clientRect;
  const auto placed = BandPlaces(bands, geometry);
  const bool reachesClient = std::ranges::any_of(placed, [&client](const PlacedBand& p) {
    return !gdi::Rect::fromSize(p.at.x, p.at.y, p.band->width(), p.band->height()).intersection(client).isEmpty();
  });
  if (!reachesClient) {
    DrawFrameBands(dc, bands, geometry, effect);
    return;
  }
  // The clip is saved before the exclusion and comes back when the function returns.
  ClipSaver clip(dc);
  dc.excludeClipRect(client);
  DrawFrameBands(dc, bands, geometry, effect);
}

void PaintDefaultFrame(gdi::DeviceContext& dc, const DefaultFrameLook& look,
                       const std::function<void(gdi::DeviceContext&)>& drawObjects) {
  const int c = look.captionHeight;
  // The caption bitmap spans the window inside the 3-pixel border, e.g. width 300 gives 294; c may
  // be zero.
  gdi::Bitmap caption(std::max(0, look.width - 6), c, 0);
  {
    gdi::DeviceContext cdc(caption);
    plain::FillFace(cdc, gdi::Rect{0, 0, caption.width(), c});
    // Stripes need c of at least 6; c - 5 rows alternate highlight and shadow from y 2, e.g. c 20
    // gives 15 rows. The -3 moves captionRect into bitmap coordinates.
    if (c - 4 > 1) {
      const int x0 = look.captionRect.left - 3 + 2;
      const int x1 = look.captionRect.right - 6;
      for (int i = 0; i < c - 5; ++i) {
        cdc.fillRect(gdi::Rect{x0, 2 + i, x1, 3 + i},
                     i % 2 == 0 ? plain::HighlightColor() : plain::ShadowColor());
      }
    }
    cdc.setFont(gdi::Font(look.font));
    const std::string text = FitTextWithEllipsis(cdc, look.text, look.captionRect.width());
    if (!text.empty()) {
      const gdi::Size extent = cdc.textExtent(text);
      // The title is centred in captionRect on a face-coloured patch 5 pixels wider than the text,
      // with the text 3 pixels in from the patch's left.
      const int x = look.captionRect.left - 3 + (look.captionRect.width() - (extent.cx + 5)) / 2;
      const int y = (c - extent.cy) / 2;
      plain::FillFace(cdc, gdi::Rect{x, y, x + extent.cx + 5, y + extent.cy});
      cdc.setTextColor(look.fontColor);
      cdc.setBackgroundMode(gdi::BackgroundMode::Transparent);
      cdc.textOut(x + 3, y, text);
    }
    // Objects draw after the title, so they cover it where they overlap.
    if (drawObjects) drawObjects(cdc);
  }
  ClipSaver clip(dc);
  // Keeps the blit and bevels off the client area below the caption; the caption bitmap lands
  // inside the 3-pixel border.
  dc.excludeClipRect(gdi::Rect{3, c + 3, look.width - 3, look.height - 3});
  dc.bitBlt(3, 3, caption.width(), caption.height(), caption, 0, 0);
  const gdi::Rect whole{0, 0, look.width, look.height};
  // Three rings from the outside in fill the 3-pixel border: light and dark shadow, highlight and
  // shadow, then face colour.
  DrawBevelFrame(dc, whole, plain::LightColor(), plain::DarkShadowColor());
  DrawBevelFrame(dc, whole.inflatedBy(-1, -1), plain::HighlightColor(), plain::ShadowColor());
  dc.frameRect(whole.inflatedBy(-2, -2), plain::FaceColor());
}

void TileFrom(gdi::DeviceContext& dc, const gdi::Bitmap& tile, int width, int height) {
  const int tw = tile.width(), th = tile.height();
  if (tw < 1 || th < 1 || width < 1 || height < 1) return;
  // The loops run to width / tw inclusive so a last partial tile is drawn, cut by the min; e.g.
  // width 50, tile 20: columns at x 0, 20, 40, the last 10 wide.
  for (int col = 0; col <= width / tw; ++col) {
    for (int row = 0; row <= height / th; ++row) {
      const int x = col * tw, y = row * th;
      dc.bitBlt(x, y, std::min(tw, width - x), std::min(th, height - y), tile, 0, 0);
    }
  }
}

void EraseClientBackground(gdi::DeviceContext& dc, const TbsSkinData* skin, int clientWidth, int clientHeight,
                           classlib::TBitmap* logo, bool logoTransparent) {
  const gdi::Rect client{0, 0, clientWidth, clientHeight};
  // Unskinned or empty skins get the face colour. A background picture index wins over the frame
  // picture's client part, and a missing picture leaves the area as it was.
  const bool skinned = skin != nullptr && !skin->SkinEmpty;
  if (!skinned) {
    plain::FillFace(dc, client);
  } else if (skin->bgpictureindex >= 0) {
    if (const gdi::Bitmap* picture = skin->ActivePicture(skin->bgpictureindex)) {
      TileFrom(dc, *picture, clientWidth, clientHeight);
    }
  } else if (IsEmptyRect(skin->clientrect)) {
    plain::FillFace(dc, client);
  } else {
    const gdi::Rect& part = skin->clientrect;
    gdi::Bitmap tile(part.width(), part.height(), 0);
    // The frame picture's client part becomes the tile.
    gdi::DeviceContext(tile).bitBlt(0, 0, part.width(), part.height(), skin->Picture, part.left, part.top);
    TileFrom(dc, tile, clientWidth, clientHeight);
  }
  if (logo != nullptr && !logo->Empty()) {
    // The logo's transparency is set only when it differs from the requested one.
    if (logo->Transparent() != logoTransparent) logo->SetTransparent(logoTransparent);
    // Centred and clamped at 0, so a logo larger than the client starts at its top-left; e.g.
    // client 100 and logo 140 give -20, clamped to 0.
    const int x = std::max(0, clientWidth / 2 - logo->Width() / 2);
    const int y = std::max(0, clientHeight / 2 - logo->Height() / 2);
    classlib::TCanvas canvas;
    canvas.SetHandle(&dc);
    canvas.Draw(x, y, *logo);
  }
}

}  // namespace skin
