// Where the pieces of a skin lie in its pictures, read from the records' fields at 1x: the
// lines along which pieces meet (so a scaled picture is cut into cells there and no filter
// mixes two pieces' pixels), and the pieces that are painted on their own into a place of
// their own (every look of a control image, cut into its nine zones, and every other state
// picture, which take their group's one size; see skin_scaling.h).
//
// Which rectangle lies in which picture: FORMINFO in the frame picture (its inactive picture
// and mask share its places); a popup or hint window in its window picture; a frame part's
// skinrect in the frame picture (or, with skinrectinapicture, in its further picture) and all
// its other places in its further picture; every place of a control in its picture. A mask
// picture a control or window names shares its picture's places.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "skin/data/picture_scaler.h"
#include "skin/data/skin_field.h"

namespace skin {

// A piece painted on its own: its spans in 1x coordinates on the source side.
struct LaidOutPiece {
  PicturePiece piece;
  // Drawn with a transparent colour: the key is the 1x picture's pixel here.
  std::optional<gdi::Point> keyAt;
};

struct PictureLayout {
  std::vector<int> linesX, linesY;
  std::vector<LaidOutPiece> pieces;
  bool mask = false;
};

class SkinPieceLayouts {
 public:
  SkinPieceLayouts(double factor, std::size_t furtherPictures);

  void AddFormInfo(const SkinFieldList& fieldsAt1x);
  void AddWindow(const SkinFieldList& fieldsAt1x, int windowPicture, int maskPicture);
  // A frame part: skinrect in the frame picture unless skinInFurther.
  void AddObject(const SkinFieldList& fieldsAt1x, bool skinInFurther, int furtherPicture);
  // A control; keyedKeys name its rectangles drawn with a transparent colour.
  void AddControl(const SkinFieldList& fieldsAt1x, int picture, int maskPicture,
                  const std::vector<std::string_view>& keyedKeys = {});
  // Gives every mask picture its picture's places; call once all records are added.
  void Finish();

  double Factor() const { return factor_; }
  // The frame picture's layout (also that of the inactive picture; the mask's is MaskLayout).
  const PictureLayout& FrameLayout() const { return frame_; }
  const PictureLayout& MaskLayout() const { return frameMask_; }
  // Further picture i's layout, or null outside 0 .. count-1.
  const PictureLayout* FurtherLayout(int index) const;

 private:
  static constexpr int kFrame = -2;  // -1 is "no picture" in the records
  PictureLayout* At(int picture);
  void AddRecord(const SkinFieldList& fields, int skinPicture, int otherPicture,
                 const std::vector<std::string_view>& keyedKeys);

  double factor_;
  PictureLayout frame_;
  PictureLayout frameMask_;
  std::vector<PictureLayout> further_;
  std::vector<std::pair<int, int>> masks_;  // mask picture, picture whose places it shares
};

}  // namespace skin
