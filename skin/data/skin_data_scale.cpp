// TbsSkinData worn at a factor: the records scaled from their key tables, the pictures scaled
// piece by piece from the places the records give (or taken from what an earlier wearing of
// the same factor made).
#include <memory>
#include <string_view>
#include <vector>

#include "skin/data/skin_data.h"
#include "skin/data/skin_piece_layout.h"
#include "skin/data/skin_scaling.h"

namespace skin {

namespace {

// The rectangles a control record's look draws with a transparent colour (the colour of the
// image's left-bottom pixel): a panel's check images.
std::vector<std::string_view> KeyedRectangles(const TbsDataSkinControl& control) {
  if (dynamic_cast<const TbsDataSkinPanelControl*>(&control) != nullptr) return {"checkimagerect", "uncheckimagerect"};
  return {};
}

const NativePictureArt* ArtAt(const std::vector<NativePictureArt>& art, std::size_t i) {
  static const NativePictureArt none;
  return i < art.size() ? &art[i] : &none;
}

// The picture at factor, scaled when first used from the 1x picture (or art) that it keeps
// until then.
SkinPicture Scaled(const SkinPicture& at1x, std::shared_ptr<const void> artOwner, const NativePictureArt* art,
                   const PictureLayout& layout, double factor) {
  if (at1x.empty()) return {};
  const gdi::Size size{ScaleSkinCoordinate(at1x.width(), factor), ScaleSkinCoordinate(at1x.height(), factor)};
  return SkinPicture(size, 24, [at1x, artOwner = std::move(artOwner), art, layout, factor] {
    return ScaleSkinPicture(at1x, *art, layout, factor);
  });
}

// What the scaled pictures of a factor take at most, against those of the largest factor.
double ScaledShare(double factor) { return factor * factor; }

}  // namespace

void TbsSkinData::WearAtScaleFactor(std::span<const std::uint8_t> packageArt) {
  const double factor = scaleFactor_;
  SkinPieceLayouts layouts(factor, ActivePictures.size());

  const SkinFieldList form = FormInfoFields();
  layouts.AddFormInfo(form);
  ScaleSkinKeys<TbsSkinData>(*this, FormInfoKeys(), SkinFieldScaling(factor, form));

  layouts.AddWindow(PopupWindowData.Fields(), PopupWindowData.windowpictureindex, PopupWindowData.maskpictureindex);
  PopupWindowData.ScaleBy(factor);
  layouts.AddWindow(HintWindowData.Fields(), HintWindowData.windowpictureindex, HintWindowData.maskpictureindex);
  HintWindowData.ScaleBy(factor);

  for (const auto& object : SkinObjects) {
    layouts.AddObject(object->Fields(), object->skinrectinapicture, object->activepictureindex);
    object->ScaleBy(factor);
  }
  for (const auto& control : SkinControls) {
    layouts.AddControl(control->Fields(), control->pictureindex, control->maskpictureindex,
                       KeyedRectangles(*control));
    control->ScaleBy(factor);
  }

  auto kept = scaledPictures_.find(factor);
  if (kept == scaledPictures_.end()) {
    ReadNativeArtOnce(packageArt);
    layouts.Finish();
    // The budget counts each picture once at the largest factor: the pictures kept for other
    // factors go when they would take more together.
    double share = ScaledShare(factor);
    for (const auto& [keptFactor, pictures] : scaledPictures_) share += ScaledShare(keptFactor);
    if (share > ScaledShare(kLargestSkinFactor)) scaledPictures_.clear();
    const NativeArtSet& art = *nativeArt_;
    ScaledPictures made;
    made.picture = Scaled(Picture, nativeArt_, &art.picture, layouts.FrameLayout(), factor);
    made.inactivePicture = Scaled(InactivePicture, nativeArt_, &art.inactivePicture, layouts.FrameLayout(), factor);
    made.mask = Scaled(Mask, nativeArt_, &art.mask, layouts.MaskLayout(), factor);
    for (std::size_t i = 0; i < ActivePictures.size(); ++i) {
      made.activePictures.push_back(Scaled(ActivePictures[i], nativeArt_, ArtAt(art.activePictures, i),
                                           *layouts.FurtherLayout(int(i)), factor));
    }
    ++pictureScalingsMade_;
    kept = scaledPictures_.emplace(factor, std::move(made)).first;
  }
  Picture = kept->second.picture;
  InactivePicture = kept->second.inactivePicture;
  Mask = kept->second.mask;
  ActivePictures = kept->second.activePictures;
}

}  // namespace skin
