// TbsSkinData worn at a factor: the records scaled from their key tables, the pictures scaled
// piece by piece from the places the records give (or taken from what an earlier wearing of
// the same factor made).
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

const NativePictureArt& ArtAt(const std::vector<NativePictureArt>& art, std::size_t i) {
  static const NativePictureArt none;
  return i < art.size() ? art[i] : none;
}

}  // namespace

void TbsSkinData::WearAtScaleFactor() {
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
    ReadNativeArtOnce();
    layouts.Finish();
    ScaledPictures made;
    made.picture = ScaleSkinPicture(Picture, pictureArt_, layouts.FrameLayout(), factor);
    made.inactivePicture = ScaleSkinPicture(InactivePicture, inactivePictureArt_, layouts.FrameLayout(), factor);
    made.mask = ScaleSkinPicture(Mask, maskArt_, layouts.MaskLayout(), factor);
    for (std::size_t i = 0; i < ActivePictures.size(); ++i) {
      made.activePictures.push_back(
          ScaleSkinPicture(ActivePictures[i], ArtAt(activePictureArt_, i), *layouts.FurtherLayout(int(i)), factor));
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
