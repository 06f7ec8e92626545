/*
 * Loads a compressed stored skin into TbsSkinData and announces each change to the registered
 * forms. LoadStoredSkin, SetScaleFactor and SetSkinWorn all lead to LoadStream, which sends
 * WM_SKINDATA_BEFORE_CHANGE, clears the skin, inflates the stream, reads the package's pictures
 * and description and, at a factor other than 1, wears it at that factor; only then does it send
 * WM_SKINDATA_CHANGED and WM_SKINDATA_AFTER_CHANGE. Pictures are decoded lazily from a shared
 * inflated package. Pictures and native art made for the loaded stream are cached until the stream
 * changes. The stored skin and the resource strings keep referrer lists that this object joins and
 * leaves.
 */
#include "skin/data/skin_data.h"

#include <algorithm>

#include "platform/classlib/form.h"
#include "platform/classlib/resources.h"
#include "platform/gdi/bmp_codec.h"
#include "platform/system/scope_exit.h"
#include "platform/user/dpi.h"
#include "skin/data/skin_values.h"
#include "skin/data/skin_zlib.h"

namespace skin {

namespace {

// Removes every occurrence of item, so a pointer added twice leaves no trace; an item not in the
// list changes nothing.
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Reads a [SKINOBJECTS] or [SKINCONTROLS] list: "count", then "0" .. count-1 as name:type.
template <class Record, class Create>
void LoadRecordList(const TbsSkinDescription& d, std::string_view section, Create create,
                    std::vector<std::unique_ptr<Record>>& out) {
  // The "count" key is read with default 0, so a section without it yields no records.
  int count = EffectiveSkinListCount(d, section, ReadSkinInteger(d, section, "count", 0));
  for (int i = 0; i < count; ++i) {
    // A missing index key reads as "", which splits into an empty name and type.
    SkinRecordEntry entry = SplitRecordEntry(d.ReadString(section, std::to_string(i), ""));
    std::unique_ptr<Record> record = create(entry.type, entry.name);
    // Entries whose type the factory does not create are skipped, so record indexes need not match
    // the list's numbering.
    if (!record) continue;
    // The record is owned by out before it reads its keys, so an exception while reading leaves it
    // in the list.
    Record& added = *out.emplace_back(std::move(record));
    added.ReadFromDescription(d);
  }
}

}  // namespace

// Splits at the first colon: "btn:Button:x" gives name "btn" and type "Button:x"; with no colon
// both are empty.
SkinRecordEntry SplitRecordEntry(std::string_view entry) {
  auto colon = entry.find(':');
  if (colon == std::string_view::npos) return {};
  return {std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1))};
}

// An owner that is not a form leaves ownerForm_ null and the factor at 1.
TbsSkinData::TbsSkinData(classlib::TComponent* owner) : classlib::TComponent(owner) {
  // The registry names a form by its TCustomForm address.
  if (const auto* form = dynamic_cast<const classlib::TCustomForm*>(owner)) {
    ownerForm_ = form;
    // A skin is worn at the density of the form that owns it, from the first load on.
    scaleFactor_ = NormalizedScaleFactor(user::ScaleFactorOf(form->Dpi()));
  }
}

TbsSkinData::~TbsSkinData() {
  // Marked empty before the records go, so nothing reading SkinEmpty sees a half-cleared skin as
  // loaded.
  SkinEmpty = true;
  ClearSkinRecords();
  // Leaving both referrer lists keeps the stored skin and the strings from holding this pointer
  // after it is destroyed.
  if (compressedStoredSkin_ != nullptr) RemoveFrom(compressedStoredSkin_->referrers_, this);
  if (resourceStrData_ != nullptr) RemoveFrom(resourceStrData_->referrers_, this);
}

void TbsSkinData::SetCompressedStoredSkin(TbsCompressedStoredSkin* stored) {
  if (compressedStoredSkin_ != stored) {
    if (compressedStoredSkin_ != nullptr) RemoveFrom(compressedStoredSkin_->referrers_, this);
    compressedStoredSkin_ = stored;
    if (stored != nullptr) stored->referrers_.push_back(this);
  }
  // Runs even when the same store is set again, so re-setting a store reloads it; outside design
  // mode a load error propagates to the caller.
  if (stored != nullptr && !DesignMode) LoadStoredSkin(*stored);
}

void TbsSkinData::SetResourceStrData(TbsResourceStrData* strings) {
  if (resourceStrData_ != strings) {
    if (resourceStrData_ != nullptr) RemoveFrom(resourceStrData_->referrers_, this);
    resourceStrData_ = strings;
    if (strings != nullptr) strings->referrers_.push_back(this);
  }
  // Broadcast on every call outside design mode, including a null or unchanged reference.
  if (!DesignMode) BroadcastSkinMessage(WM_SKINDATA_STRINGS_CHANGED);
}

void TbsSkinData::StoredSkinRemoved(TbsCompressedStoredSkin* stored) {
  // Only the store this object refers to is forgotten; a removal notice for another store is
  // ignored.
  if (compressedStoredSkin_ == stored) compressedStoredSkin_ = nullptr;
}

void TbsSkinData::ResourceStrDataRemoved(TbsResourceStrData* strings) {
  if (resourceStrData_ == strings) resourceStrData_ = nullptr;
}

void TbsSkinData::BroadcastSkinMessage(std::uint32_t msg) {
  // A registry set on this object wins over the application's; with neither, no message is sent.
  SkinFormRegistry* registry = formRegistry_ != nullptr ? formRegistry_ : ApplicationSkinFormRegistry();
  if (registry == nullptr) return;
  auto wParam = reinterpret_cast<std::uintptr_t>(this);
  // The owner form is told first and is skipped in the loop below, so it gets each message once.
  if (ownerForm_ != nullptr) registry->SendToForm(ownerForm_, msg, wParam, kSkinMessageLParam);
  for (SkinFormHandle form : registry->Forms()) {
    if (form != ownerForm_) registry->SendToForm(form, msg, wParam, kSkinMessageLParam);
  }
}

void TbsSkinData::LoadStoredSkin(const TbsCompressedStoredSkin& stored) {
  // An empty store changes nothing: the skin already loaded stays worn.
  if (stored.IsEmpty()) return;
  // Changed means new bytes or a new art resource name; loading the same store again keeps the
  // pictures and art already made.
  const bool changed = stored.CompressedStream != loadedStream_ || stored.NativeArtResource != loadedArtResource_;
  if (changed) {
    loadedStream_ = stored.CompressedStream;
    loadedArtResource_ = stored.NativeArtResource;
  }
  if (!skinWorn_) {
    // Kept to be worn later; what was made for the skin before it is of no use then.
    if (changed) ForgetWhatWasMadeForTheStream();
    return;
  }
  // A worn skin is always reloaded, even when nothing changed, so forms are told again.
  LoadStream(changed);
}

void TbsSkinData::SetScaleFactor(double factor) {
  const double normalized = NormalizedScaleFactor(factor);
  // Compared after normalizing, so two factors that normalize alike, such as 2 and a value
  // rounding to 2, do nothing.
  if (normalized == scaleFactor_) return;
  scaleFactor_ = normalized;
  // With no stream yet, in design mode, or with the skin taken off, only the factor is stored;
  // SetSkinWorn(true) later loads at it.
  if (!loadedStream_.empty() && !DesignMode && skinWorn_) LoadStream(false);
}

void TbsSkinData::SetSkinWorn(bool worn) {
  if (worn == skinWorn_) return;
  skinWorn_ = worn;
  if (DesignMode) return;
  if (worn) {
    // Putting the skin back on reloads the last stored stream at the current factor.
    if (!loadedStream_.empty()) LoadStream(false);
    return;
  }
  // Taking off an already empty skin sends nothing.
  if (SkinEmpty) return;
  BroadcastSkinMessage(WM_SKINDATA_BEFORE_CHANGE);
  ClearSkin();
  BroadcastSkinMessage(WM_SKINDATA_CHANGED);
  BroadcastSkinMessage(WM_SKINDATA_AFTER_CHANGE);
}

void TbsSkinData::ForgetWhatWasMadeForTheStream() {
  scaledPictures_.clear();
  nativeArt_.reset();
  nativeArtRead_ = false;
}

void TbsSkinData::LoadStream(bool streamChanged) {
  // What was made (and the art read) for another stored skin is no use for this one.
  if (streamChanged) ForgetWhatWasMadeForTheStream();
  // Set before any step that can throw, so a failed load leaves SkinEmpty true with the skin
  // cleared.
  SkinEmpty = true;
  BroadcastSkinMessage(WM_SKINDATA_BEFORE_CHANGE);
  ClearSkin();
  {
    // Nothing of a failed load stays: the skin is as empty as SkinEmpty says.
    sys::ScopeExit clearOnFailure([&] { ClearSkin(); });
    // The pictures not decoded yet keep the package. Unless the art is wanted now, the stream
    // is inflated only as far as the end of the description: the art after it stays packed.
    const bool artWanted = scaleFactor_ != 1 && !nativeArtRead_;
    auto package = std::make_shared<InflatedBytes>();
    bool inflatedWhole = false;
    if (artWanted) {
      try {
        ZlibDecompress(loadedStream_, *package);
        inflatedWhole = true;
      } catch (const EZlibError&) {
        // A stream broken after the description is a skin with art that cannot be read: that
        // is left aside below.
        package = std::make_shared<InflatedBytes>();
      }
    }
    // Also the fallback when inflating the whole stream failed: the description can still load
    // without art.
    if (!inflatedWhole) ZlibDecompressUntil(loadedStream_, *package, PackageDescriptionEnd{});
    bool versionTooHigh = false;
    std::span<const std::uint8_t> packageArt;
    // The art span is asked for only when the whole stream was inflated; otherwise
    // WearAtScaleFactor gets an empty span.
    ReadPackage(package, versionTooHigh, inflatedWhole ? &packageArt : nullptr);
    if (!versionTooHigh && scaleFactor_ != 1) WearAtScaleFactor(packageArt);
    // From here the load counts as done; for a newer package version the skin stays cleared and
    // empty, and no CHANGED or AFTER_CHANGE message follows the BEFORE_CHANGE already sent.
    clearOnFailure.dismiss();
    if (versionTooHigh) return;
  }
  SkinEmpty = false;
  BroadcastSkinMessage(WM_SKINDATA_CHANGED);
  BroadcastSkinMessage(WM_SKINDATA_AFTER_CHANGE);
}

void TbsSkinData::ReadPackage(const std::shared_ptr<const InflatedBytes>& package, bool& versionTooHigh,
                              std::span<const std::uint8_t>* art) {
  TbsSkinPackageReader reader(package->bytes());
  std::int32_t version = reader.ReadInt32();
  // A version above kSkinPackageVersion stops before any picture or description is read.
  if (version > kSkinPackageVersion) {
    versionTooHigh = true;
    return;
  }
  // Each picture is checked whole and counted against the budget here; it is decoded from the
  // package when first used.
  budget_ = SkinPixelBudget{};
  auto deferred = [&](const PackedBmp& packed, const std::string& key) {
    // Each picture is labelled by its key, e.g. "[PICTURES] 0" for the first further picture, so a
    // budget error names it.
    budget_.AddPicture(packed.header.pixels(), "[PICTURES] " + key);
    return SkinPicture({packed.header.width, packed.header.height}, packed.header.bitsPerPixel,
                       [package, file = packed.file] { return gdi::readBmp(file, PackagePictureLimits()).bitmap; });
  };
  auto flagged = [&](const std::string& key) {
    std::optional<PackedBmp> packed = reader.SkipFlaggedBmp();
    // An absent flagged picture yields an empty SkinPicture and counts nothing against the budget.
    return packed ? deferred(*packed, key) : SkinPicture{};
  };
  Picture = flagged("picture");
  InactivePicture = flagged("inactivepicture");
  Mask = flagged("mask");
  // Version 2 packages hold two more flagged bitmaps here; they are skipped to reach the picture
  // count.
  if (version == 2) {
    reader.SkipFlaggedBmp();
    reader.SkipFlaggedBmp();
  }
  std::int32_t count = reader.ReadInt32();
  for (std::int32_t i = 0; i < count; ++i) ActivePictures.push_back(deferred(reader.SkipBmp(), std::to_string(i)));
  TbsSkinDescription description(reader.Rest());
  ReadDescription(description);
  // Without an art span requested, the reader stops after the description.
  if (art == nullptr) return;
  try {
    *art = reader.NativeArtStream();
  } catch (const ESkinReadError&) {
    // Art cut short is left aside like art that cannot be read.
  }
}

void TbsSkinData::ReadNativeArtOnce(std::span<const std::uint8_t> packageArt) {
  // Read once per stream: later factors reuse the art, and ForgetWhatWasMadeForTheStream resets
  // the flag.
  if (nativeArtRead_) return;
  auto set = std::make_shared<NativeArtSet>();
  // One slot per further picture, so art naming an index beyond them is dropped below.
  set->activePictures.assign(ActivePictures.size(), {});
  // The skin loaded whole at 1x: art that cannot be read is left aside, as art of the wrong
  // size is, and the 1x pictures are scaled (skintool inspect and lint name what is wrong).
  // Art over the pixel budget is left aside the same way, before any of it is decoded: the
  // budget already counts every 1x picture with its copy at the largest factor, so a skin that
  // loaded at 1x wears at every factor within it.
  std::vector<NativeArtEntry> entries;
  // A copy, so native art counted against it never changes budget_ for the 1x pictures.
  SkinPixelBudget budget = budget_;
  try {
    // Art in the package itself comes first; else the program resource the store names.
    std::span<const std::uint8_t> art = packageArt;
    if (art.empty() && !loadedArtResource_.empty() && classlib::HasResource(loadedArtResource_)) {
      art = classlib::FindResource(loadedArtResource_);
    }
    // If ReadNativeArt throws, entries stays empty and every picture falls back to scaling its 1x
    // copy.
    entries = ReadNativeArt(art, &budget);
  } catch (const EZlibError&) {
  } catch (const ESkinReadError&) {
  } catch (const gdi::BmpError&) {
  } catch (const ESkinBudgetError&) {
  }
  for (NativeArtEntry& entry : entries) {
    // Maps an entry to its picture: kNativeArtFurther + 2 goes to activePictures[2]; any other id
    // gives null and is dropped.
    NativePictureArt* art = entry.picture == kNativeArtFrame     ? &set->picture
                            : entry.picture == kNativeArtInactive ? &set->inactivePicture
                            : entry.picture == kNativeArtMask     ? &set->mask
                            : entry.picture >= kNativeArtFurther &&
                                    std::size_t(entry.picture - kNativeArtFurther) < set->activePictures.size()
                                ? &set->activePictures[std::size_t(entry.picture - kNativeArtFurther)]
                                : nullptr;
    // A later entry for the same picture and factor replaces the earlier one.
    if (art != nullptr) (*art)[entry.factor] = std::move(entry.art);
  }
  nativeArt_ = std::move(set);
  // Set even when no art was readable, so a broken art stream is not read again for the same
  // stream.
  nativeArtRead_ = true;
}

void TbsSkinData::ReadDescription(const TbsSkinDescription& d) {
  skinname = d.ReadString("VERSION", "skinname", "");
  skinauthor = d.ReadString("VERSION", "skinauthor", "");
  authoremail = d.ReadString("VERSION", "authoremail", "");
  authorurl = d.ReadString("VERSION", "authorurl", "");
  skincomments = d.ReadString("VERSION", "skincomments", "");
  PictureName = d.ReadString("PICTURES", "picture", "");
  InactivePictureName = d.ReadString("PICTURES", "inactivepicture", "");
  MaskName = d.ReadString("PICTURES", "mask", "");
  // Picture names come from the description alone; they need not match the number of pictures read
  // from the package.
  ActivePictureNames = ReadSkinList(d, "PICTURES", "activepictures");
  // Form info is read before the records, after the picture names it checks MaskName against.
  LoadFormInfo(d);
  PopupWindowData.ReadFromDescription(d);
  HintWindowData.ReadFromDescription(d);
  LoadSkinObjectRecords(d);
  LoadSkinControlRecords(d);
}

std::span<const SkinKey<TbsSkinData>> TbsSkinData::FormInfoKeys() {
  using R = TbsSkinData;
  // One table serves both LoadFormInfo and FormInfoFields; the third value is the default, -1 for
  // the picture indexes.
  static const SkinKey<R> keys[] = {
      {"lefttoppoint", &R::lefttoppoint},
      {"righttoppoint", &R::righttoppoint},
      {"leftbottompoint", &R::leftbottompoint},
      {"rightbottompoint", &R::rightbottompoint},
      {"clientrect", &R::clientrect},
      {"bgpictureindex", &R::bgpictureindex, -1},
      {"mdibgpictureindex", &R::mdibgpictureindex, -1},
      {"leftstretch", &R::leftstretch},
      {"rightstretch", &R::rightstretch},
      {"topstretch", &R::topstretch},
      {"bottomstretch", &R::bottomstretch},
      {"maskrectarea", &R::maskrectarea},
      {"hittestlefttoppoint", &R::hittestlefttoppoint},
      {"hittestrighttoppoint", &R::hittestrighttoppoint},
      {"hittestleftbottompoint", &R::hittestleftbottompoint},
      {"hittestrightbottompoint", &R::hittestrightbottompoint},
      {"buttonsrect", &R::buttonsrect},
      {"captionrect", &R::captionrect},
      {"buttonsoffset", &R::buttonsoffset, 0, SkinPlace::Length},
      {"buttonsinleft", &R::buttonsinleft},
      {"mainmenupopupup", &R::mainmenupopupup},
      {"borderwidth", &R::borderwidth, 0, SkinPlace::Length},
      {"autorenderinginactiveimage", &R::autorenderinginactiveimage},
      {"inactiveeffect", &R::inactiveeffect, ieBrightness},
  };
  return keys;
}

SkinFieldList TbsSkinData::FormInfoFields() const {
  SkinFieldList out;
  CollectSkinKeys<TbsSkinData>(*this, FormInfoKeys(), out);
  return out;
}

void TbsSkinData::LoadFormInfo(const TbsSkinDescription& d) {
  ReadSkinKeys<TbsSkinData>(*this, FormInfoKeys(), d, "FORMINFO");
  // The mask area and hit-test corners are completed only for a skin with a mask.
  if (!MaskName.empty()) {
    if (maskrectarea.width() < 1 || maskrectarea.height() < 1) {
      // An empty mask area takes the whole client rect; otherwise it is grown to contain it: mask
      // (0,0,10,10) with client (5,5,20,20) gives (0,0,20,20).
      maskrectarea = clientrect;
    } else {
      maskrectarea = {std::min(maskrectarea.left, clientrect.left), std::min(maskrectarea.top, clientrect.top),
                      std::max(maskrectarea.right, clientrect.right),
                      std::max(maskrectarea.bottom, clientrect.bottom)};
    }
    auto fill = [](gdi::Point& hit, gdi::Point corner) {
      // A hit-test point with x or y at 0 counts as unset and takes the matching frame corner.
      if (hit.x == 0 || hit.y == 0) hit = corner;
    };
    fill(hittestlefttoppoint, lefttoppoint);
    fill(hittestrighttoppoint, righttoppoint);
    fill(hittestleftbottompoint, leftbottompoint);
    fill(hittestrightbottompoint, rightbottompoint);
  }
  // Corners sharing an x or y with the opposite corner are left unclamped.
  if (rightbottompoint.x == lefttoppoint.x || rightbottompoint.y == lefttoppoint.y) return;
  // Each corner is pulled inside the client rect: lefttoppoint (2,3) with client left 5 and top 4
  // becomes (5,4).
  lefttoppoint.x = std::max(lefttoppoint.x, clientrect.left);
  lefttoppoint.y = std::max(lefttoppoint.y, clientrect.top);
  righttoppoint.x = std::min(righttoppoint.x, clientrect.right);
  righttoppoint.y = std::max(righttoppoint.y, clientrect.top);
  leftbottompoint.x = std::max(leftbottompoint.x, clientrect.left);
  leftbottompoint.y = std::min(leftbottompoint.y, clientrect.bottom);
  rightbottompoint.x = std::min(rightbottompoint.x, clientrect.right);
  rightbottompoint.y = std::min(rightbottompoint.y, clientrect.bottom);
}

void TbsSkinData::LoadSkinObjectRecords(const TbsSkinDescription& d) {
  LoadRecordList(d, "SKINOBJECTS", &CreateSkinObjectRecord, SkinObjects);
}

void TbsSkinData::LoadSkinControlRecords(const TbsSkinDescription& d) {
  LoadRecordList(d, "SKINCONTROLS", &CreateSkinControlRecord, SkinControls);
}

int TbsSkinData::FindSkinObject(std::string_view name) const {
  for (std::size_t i = 0; i < SkinObjects.size(); ++i) {
    // Linear search; a duplicate name finds only the first record.
    if (SkinObjects[i]->RecordName == name) return int(i);
  }
  return -1;
}

int TbsSkinData::FindSkinControl(std::string_view name) const {
  for (std::size_t i = 0; i < SkinControls.size(); ++i) {
    if (SkinControls[i]->RecordName == name) return int(i);
  }
  return -1;
}

const gdi::Bitmap* TbsSkinData::ActivePicture(int index) const {
  if (index < 0 || std::size_t(index) >= ActivePictures.size()) return nullptr;
  // The pointer refers into ActivePictures and is valid only until that vector is cleared or
  // changed, as on the next load.
  return &ActivePictures[std::size_t(index)].Bitmap();
}

void TbsSkinData::ClearSkinRecords() {
  SkinObjects.clear();
  SkinControls.clear();
  ActivePictures.clear();
  ActivePictureNames.clear();
  // The window records' picture indexes are reset, since the pictures they pointed at are gone.
  PopupWindowData.windowpictureindex = -1;
  HintWindowData.windowpictureindex = -1;
}

void TbsSkinData::ClearSkin() {
  ClearSkinRecords();
  // The [FORMINFO] fields and texts are not reset here; the next ReadDescription assigns them.
  Picture = SkinPicture{};
  Mask = SkinPicture{};
  InactivePicture = SkinPicture{};
  PictureName.clear();
  MaskName.clear();
  SkinEmpty = true;
}

}  // namespace skin
