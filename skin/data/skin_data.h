// TbsSkinData: the loaded skin. It owns the pictures of the skin package and the records its
// description yields, and announces every skin change to the application's forms.
//
// Components never keep a record or picture pointer across a change: they keep the index that
// FindSkinObject / FindSkinControl returned and look it up again on WM_SKINDATA_CHANGED.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/component.h"
#include "platform/gdi/bitmap.h"
#include "skin/data/skin_control_records.h"
#include "skin/data/skin_description.h"
#include "skin/data/skin_form_registry.h"
#include "skin/data/skin_object_records.h"
#include "skin/data/skin_budget.h"
#include "skin/data/skin_package.h"
#include "skin/data/skin_picture.h"
#include "skin/data/skin_picture_scaling.h"
#include "skin/data/skin_resource_strings.h"
#include "skin/data/skin_window_records.h"

namespace skin {

// A component a stored layout can create (published: CompressedStoredSkin, ResourceStrData).
// Created with a form as its owner, it announces its changes to that form first.
class TbsSkinData : public classlib::TComponent {
 public:
  explicit TbsSkinData(classlib::TComponent* owner = nullptr);
  ~TbsSkinData() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }
  TbsSkinData(const TbsSkinData&) = delete;
  TbsSkinData& operator=(const TbsSkinData&) = delete;

  // --- Published properties -------------------------------------------------------------
  // Records the reference and, when not null and not in design mode, loads the stored skin at
  // once (errors propagate). Null leaves the loaded skin as it is.
  void SetCompressedStoredSkin(TbsCompressedStoredSkin* stored);
  TbsCompressedStoredSkin* CompressedStoredSkin() const { return compressedStoredSkin_; }
  // Records the reference; outside design mode broadcasts WM_SKINDATA_STRINGS_CHANGED.
  void SetResourceStrData(TbsResourceStrData* strings);
  TbsResourceStrData* ResourceStrData() const { return resourceStrData_; }

  // --- Where the change messages go ---------------------------------------------------------
  // The form that owns this component (null when the owner is not a form), and the registry
  // of forms to announce to (null: the application's, see SetApplicationSkinFormRegistry).
  void SetOwnerForm(SkinFormHandle owner) { ownerForm_ = owner; }
  void SetFormRegistry(SkinFormRegistry* registry) { formRegistry_ = registry; }
  bool DesignMode = false;

  // --- Scale -----------------------------------------------------------------------------------
  // The factor the skin is worn at: its pictures and records are in device pixels at that factor
  // (see skin_scaling.h). The factor is normalized (1 to 3 in quarters, NormalizedScaleFactor).
  // A new factor re-reads the loaded skin at that factor and announces the change as loading
  // does; the same factor again does nothing. Native art that cannot be read is left aside
  // (the 1x pictures are scaled instead). The pictures made for a factor are kept, so
  // wearing a factor again does not scale them again, until another stored skin is loaded.
  void SetScaleFactor(double factor);
  double ScaleFactor() const { return scaleFactor_; }
  // How many times this skin data has scaled a skin's pictures (for checks of the keeping).
  int PictureScalingsMade() const { return pictureScalingsMade_; }
  // Whether the loaded skin's native art has been read (only a factor above 1 reads it).
  bool NativeArtRead() const { return nativeArtRead_; }

  // --- Operations -----------------------------------------------------------------------------
  // Decompresses, reads and announces the stored skin at the current factor (see skin_data.cpp
  // for the order).
  void LoadStoredSkin(const TbsCompressedStoredSkin& stored);
  // Whether the loaded skin is worn (true at first). Taken off, the skin's forms and controls
  // are told of the change and draw the plain look, as with no skin loaded; the stored skin is
  // kept, and a stored skin loaded meanwhile (or a new factor) is kept for later. Put back on,
  // the last stored skin loaded is worn again (errors propagate, as from LoadStoredSkin).
  void SetSkinWorn(bool worn);
  bool SkinWorn() const { return skinWorn_; }
  // First record with exactly this RecordName (byte-wise, case-sensitive), or -1.
  int FindSkinObject(std::string_view name) const;
  int FindSkinControl(std::string_view name) const;
  // Sends msg (wParam: this skin data, lParam: 1000) to the owner form first, then to every
  // other form in the application's form order.
  void BroadcastSkinMessage(std::uint32_t msg);
  void ClearSkinRecords();
  void ClearSkin();

  // The further picture at index (decoded now when it was not yet), or null when the index is
  // outside 0 .. count-1.
  const gdi::Bitmap* ActivePicture(int index) const;

  void LoadFormInfo(const TbsSkinDescription& d);
  void LoadSkinObjectRecords(const TbsSkinDescription& d);
  void LoadSkinControlRecords(const TbsSkinDescription& d);
  static std::span<const SkinKey<TbsSkinData>> FormInfoKeys();
  SkinFieldList FormInfoFields() const;

  // --- The loaded skin --------------------------------------------------------------------------
  // Each picture is decoded (and, at a factor, scaled) when it is first used; its size is
  // known at once. All of them together stay within the pixel budget (skin_budget.h): a skin
  // over it does not load.
  SkinPicture Picture;          // the frame picture
  SkinPicture InactivePicture;  // the frame picture of an inactive window
  SkinPicture Mask;             // the frame mask (black pixels are inside)
  std::vector<SkinPicture> ActivePictures;

  std::string PictureName;
  std::string InactivePictureName;
  std::string MaskName;
  std::vector<std::string> ActivePictureNames;

  // [VERSION] texts, informational.
  std::string skinname;
  std::string skinauthor;
  std::string authoremail;
  std::string authorurl;
  std::string skincomments;

  // [FORMINFO], one field per key.
  gdi::Point lefttoppoint;
  gdi::Point righttoppoint;
  gdi::Point leftbottompoint;
  gdi::Point rightbottompoint;
  gdi::Rect clientrect;
  int bgpictureindex = -1;
  int mdibgpictureindex = -1;
  bool leftstretch = false;
  bool rightstretch = false;
  bool topstretch = false;
  bool bottomstretch = false;
  gdi::Rect maskrectarea;
  gdi::Point hittestlefttoppoint;
  gdi::Point hittestrighttoppoint;
  gdi::Point hittestleftbottompoint;
  gdi::Point hittestrightbottompoint;
  gdi::Rect buttonsrect;
  gdi::Rect captionrect;
  int buttonsoffset = 0;
  bool buttonsinleft = false;
  bool mainmenupopupup = false;
  int borderwidth = 0;
  bool autorenderinginactiveimage = false;
  TbsSkinInactiveEffect inactiveeffect = ieBrightness;

  TbsDataSkinPopupWindow PopupWindowData;
  TbsDataSkinHintWindow HintWindowData;

  std::vector<std::unique_ptr<TbsDataSkinObject>> SkinObjects;
  std::vector<std::unique_ptr<TbsDataSkinControl>> SkinControls;

  bool SkinEmpty = true;

 private:
  friend class TbsCompressedStoredSkin;
  friend class TbsResourceStrData;
  void StoredSkinRemoved(TbsCompressedStoredSkin* stored);
  void ResourceStrDataRemoved(TbsResourceStrData* strings);
  void LoadStream(bool streamChanged);
  // Drops the pictures scaled and the native art read for the stored skin loaded before.
  void ForgetWhatWasMadeForTheStream();
  // Reads the pictures and the description; with art given, also where the package's own
  // native art lies in it (left empty when it has none).
  void ReadPackage(const std::shared_ptr<const InflatedBytes>& package, bool& versionTooHigh,
                   std::span<const std::uint8_t>* art);
  void ReadDescription(const TbsSkinDescription& d);
  // Turns the records, read at 1x, into device pixels at the current factor, and the pictures
  // into the ones made for it (made now unless kept from an earlier wearing).
  // packageArt: the loaded package's own native art, when the package was inflated whole.
  void WearAtScaleFactor(std::span<const std::uint8_t> packageArt);

  // What was made per factor for the loaded stored skin.
  struct ScaledPictures {
    SkinPicture picture, inactivePicture, mask;
    std::vector<SkinPicture> activePictures;
  };
  double scaleFactor_ = 1;
  int pictureScalingsMade_ = 0;
  std::vector<std::uint8_t> loadedStream_;  // the compressed stream last loaded
  std::string loadedArtResource_;           // and the resource named for its native art
  std::map<double, ScaledPictures> scaledPictures_;
  // Native higher-resolution art of the loaded stored skin's pictures, read the first time a
  // factor needs it: from the package's own art, else from the resource the store names.
  void ReadNativeArtOnce(std::span<const std::uint8_t> packageArt);
  bool nativeArtRead_ = false;
  struct NativeArtSet {
    NativePictureArt picture, inactivePicture, mask;
    std::vector<NativePictureArt> activePictures;
  };
  // Shared with the scaled pictures not made yet.
  std::shared_ptr<const NativeArtSet> nativeArt_;
  // The loaded skin's 1x pictures as counted against the budget; native art is added to it.
  SkinPixelBudget budget_;

  bool skinWorn_ = true;
  TbsCompressedStoredSkin* compressedStoredSkin_ = nullptr;
  TbsResourceStrData* resourceStrData_ = nullptr;
  SkinFormHandle ownerForm_ = nullptr;
  SkinFormRegistry* formRegistry_ = nullptr;
};

// Splits a record list entry "name:type" at the first colon; without a colon both are empty.
struct SkinRecordEntry {
  std::string name;
  std::string type;
};
SkinRecordEntry SplitRecordEntry(std::string_view entry);

}  // namespace skin
