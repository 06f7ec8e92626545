#include "skin/look/record_picture.h"

#include "skin/data/raster_images.h"

namespace skin {

void DrawRecordPicture(gdi::DeviceContext& dc, const RecordPicture& place, const Rect& source) {
  if (place.picture == nullptr) return;
  const gdi::Bitmap& picture = *place.picture;
  const ControlSkinGeometry& g = place.skin;
  const ControlCurrentGeometry& now = place.current;
  gdi::Bitmap piece;
  switch (place.mode) {
    case smFixed:
      dc.bitBlt(0, 0, WidthOfRect(source), HeightOfRect(source), picture, source.left, source.top);
      return;
    case smCorners: {
      const TargetGeometry target{now.leftTop,    now.rightTop, now.leftBottom, now.rightBottom,
                                  now.clientRect, place.width,  place.height};
      // The image covers the control: on a context that draws on the whole of a picture of the
      // control's size (the off-screen picture of a paint) it is built there in place.
      gdi::Bitmap* whole = dc.wholeTarget();
      if (whole != nullptr && whole->width() == place.width && whole->height() == place.height) {
        BuildSkinImageTiled(g.At(source), picture, target, *whole, true);
        return;
      }
      BuildSkinImageTiled(g.At(source), picture, target, piece, true);
      break;
    }
    case smHorizontal:
      CutHorizontal(g.leftTop.x, g.SkinWidth() - g.rightTop.x, piece, place.width, source, picture);
      break;
    case smVertical:
      CutVertical(g.leftTop.y, g.SkinHeight() - g.leftBottom.y, piece, place.height, source, picture);
      break;
    case smNone:
      return;
  }
  dc.bitBlt(0, 0, piece.width(), piece.height(), piece, 0, 0);
}

}  // namespace skin
