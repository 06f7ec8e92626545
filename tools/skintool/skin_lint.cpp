/*
 * Checks a skin description against the pictures it names and reports what the loader would refuse
 * or quietly replace. LintSkinFile gathers a LintInput, either from a description and the BMP
 * headers beside it or from a compressed skin's package, and records unreadable pictures as
 * findings of its own. Linter::Run then checks the sections in a fixed order. The fixed-section
 * and record-list checks fill knownKeys_ and usedSections_, so CheckUnusedSections must run last.
 * A finding is an error, a warning or a note, and stopsLoad marks the ones that keep the skin from
 * loading; pack refuses to write on those.
 */
#include "tools/skintool/skin_lint.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "platform/gdi/bmp_codec.h"
#include "platform/system/utf8_path.h"
#include "skin/data/skin_control_records.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_file.h"
#include "skin/data/skin_object_records.h"
#include "skin/data/skin_picture_file.h"
#include "skin/data/skin_budget.h"
#include "skin/data/skin_values.h"
#include "tools/skintool/skin_source.h"
#include "tools/skintool/value_forms.h"

namespace skintool {

namespace {

using skin::SkinField;
using skin::SkinFieldList;
using skin::SkinPlace;
using skin::TbsSkinDescription;

std::string RectText(const gdi::Rect& r) { return skin::SkinRectText(r); }
// The default-constructed rectangle means "not given"; CheckPlaces skips it instead of checking
// it.
bool IsNull(const gdi::Rect& r) { return r == gdi::Rect{}; }
// True when r is not inverted and lies within 0..cx by 0..cy, with edges allowed to touch. In a
// 162 x 140 area, {4, 3, 159, 137} passes and {0, 0, 163, 10} fails because right exceeds cx.
bool Inside(const gdi::Rect& r, gdi::Size area) {
  return r.left >= 0 && r.top >= 0 && r.right <= area.cx && r.bottom <= area.cy && r.left <= r.right && r.top <= r.bottom;
}

// Holds references to the input and its description, so a Linter must not outlive the LintInput it
// was built from; LintSkin builds and runs one in a single expression.
class Linter {
 public:
  explicit Linter(const LintInput& input) : in_(input), d_(input.description) {}

  // A missing required section stops the load, while a missing popup or hint section only means
  // defaults are used. The mask is compared with the frame picture only when both were read (width
  // not negative).
  std::vector<LintFinding> Run() {
    for (const char* section : {"VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS", "SKINCONTROLS"}) {
      if (!d_.SectionExists(section)) StopsLoad(section, "", "section missing: the package builder ignores this description");
    }
    for (const char* section : {"POPUPWINDOW", "HINTWINDOW"}) {
      if (!d_.SectionExists(section)) Warn(section, "", "section missing: every key takes its default");
    }
    if (in_.picture && in_.mask && in_.picture->cx >= 0 && in_.mask->cx >= 0 && !(*in_.picture == *in_.mask)) {
      Error("PICTURES", "mask", "the mask is not the size of the frame picture");
    }
    CheckBudget();
    CheckFixedSections();
    CheckNativeArt();
    CheckRecordList("SKINOBJECTS", true);
    CheckRecordList("SKINCONTROLS", false);
    CheckUnusedSections();
    // Moves the findings out, so a second Run would start from an empty list plus new duplicates.
    return std::move(findings_);
  }

 private:
  void Error(std::string section, std::string key, std::string message) {
    findings_.push_back({true, std::move(section), std::move(key), std::move(message)});
  }
  void Warn(std::string section, std::string key, std::string message) {
    findings_.push_back({false, std::move(section), std::move(key), std::move(message)});
  }

  // A note is a non-error finding with the note flag set, so Lint's exit status ignores it and
  // FormatFinding prints it as "note".
  void Note(std::string section, std::string key, std::string message) {
    LintFinding f{false, std::move(section), std::move(key), std::move(message)};
    f.note = true;
    findings_.push_back(std::move(f));
  }

  // Per picture: the factors it has native art for, or that it has none when others do; and
  // a warning for art that is not exactly its factor times the picture's size (the loader
  // leaves such art aside and scales the 1x picture).
  void CheckNativeArt() {
    // When no picture has native art, nothing is reported, which avoids a "no native art" note on
    // every picture.
    if (in_.nativeArt.empty()) return;
    std::vector<std::pair<std::string, std::optional<gdi::Size>>> pictures{
        {"picture", in_.picture}, {"inactivepicture", in_.inactivePicture}, {"mask", in_.mask}};
    // Further pictures are keyed by their index as text ("0", "1", ...), matching the keys in
    // nativeArt.
    for (std::size_t i = 0; i < in_.activePictures.size(); ++i) pictures.emplace_back(std::to_string(i), in_.activePictures[i]);
    for (const auto& [key, size] : pictures) {
      auto art = in_.nativeArt.find(key);
      if (art == in_.nativeArt.end()) {
        // Only a picture the skin actually has gets this note; an absent picture is simply passed
        // over.
        if (size) Note("PICTURES", key, "no native art: scaled from the 1x picture at every factor");
        continue;
      }
      std::string factors;
      for (const auto& [factor, artSize] : art->second) {
        factors += (factors.empty() ? "" : ", ") + std::to_string(factor) + "x";
        const std::string artKey = key + "@" + std::to_string(factor) + "x";
        // The size comparison is skipped when either size is missing or unreadable. For example, a
        // 2x copy of an 84 x 154 picture must be 168 x 308; 168 x 300 draws this warning.
        if (!size) {
          Warn("PICTURES", artKey, "native art for a picture the skin does not have");
        } else if (artSize && size->cx >= 0 && artSize->cx >= 0 &&
                   !(*artSize == gdi::Size{size->cx * factor, size->cy * factor})) {
          Warn("PICTURES", artKey,
               "the " + std::to_string(factor) + "x picture is " + std::to_string(artSize->cx) + " x " +
                   std::to_string(artSize->cy) + ", not " + std::to_string(factor) + " times the picture's " +
                   std::to_string(size->cx) + " x " + std::to_string(size->cy) +
                   ": it is left aside and the 1x picture scaled");
        }
      }
      Note("PICTURES", key, "native art at " + factors);
    }
  }

  // The pixels of every picture read, with its copy at the largest factor, and the native art,
  // against the budget the loader holds a skin to.
  void CheckBudget() {
    // Unread pictures count as zero pixels. The first picture that pushes past the budget throws,
    // so later pictures are not added, and only one stop-load finding is made, with an empty key.
    skin::SkinPixelBudget budget;
    // Widens each side to size_t before multiplying so a large width times height cannot overflow
    // int.
    auto pixels = [](const std::optional<gdi::Size>& size) {
      return size && size->cx > 0 && size->cy > 0 ? std::size_t(size->cx) * std::size_t(size->cy) : 0;
    };
    try {
      budget.AddPicture(pixels(in_.picture), "[PICTURES] picture");
      budget.AddPicture(pixels(in_.inactivePicture), "[PICTURES] inactivepicture");
      budget.AddPicture(pixels(in_.mask), "[PICTURES] mask");
      for (std::size_t i = 0; i < in_.activePictures.size(); ++i) {
        budget.AddPicture(pixels(in_.activePictures[i]), "[PICTURES] " + std::to_string(i));
      }
      for (const auto& [key, factors] : in_.nativeArt) {
        for (const auto& [factor, size] : factors) {
          budget.AddNativeArt(pixels(size), "[PICTURES] " + key + "@" + std::to_string(factor) + "x");
        }
      }
    } catch (const skin::ESkinBudgetError& e) {
      StopsLoad("PICTURES", "", e.what());
    }
  }

  void StopsLoad(std::string section, std::string key, std::string message) {
    findings_.push_back({true, std::move(section), std::move(key), std::move(message), true});
  }

  // Checks the values present of fields (which hold the defaults): rectangles and points must
  // convert, or the whole skin fails to load; numbers, flags and words the loader would read
  // as something else are reported too. False when a value stops the load.
  bool CheckValues(const std::string& section, const SkinFieldList& fields) {
    // Only keys present in the description are checked. A rectangle or point that fails to parse
    // stops the load. ReplacedValue separately reports a value the loader would read as something
    // else, and it runs even after a parse failure. Callers skip reading the record when this
    // returns false.
    bool ok = true;
    for (const SkinField& f : fields) {
      const std::string* text = d_.FindValue(section, f.key);
      if (text == nullptr) continue;
      try {
        if (std::holds_alternative<gdi::Rect>(f.value)) skin::ParseSkinRect(*text);
        if (std::holds_alternative<gdi::Point>(f.value)) skin::ParseSkinPoint(*text);
      } catch (const skin::ESkinConvertError& e) {
        StopsLoad(section, std::string(f.key),
                  "malformed value " + QuotedValue(*text) + ": the whole skin fails to load (" + e.what() + ")");
        ok = false;
      }
      if (std::optional<std::string> replaced = ReplacedValue(*text, f.value)) {
        Error(section, std::string(f.key), *replaced);
      }
    }
    return ok;
  }

  // A count key against the numbered entries its section lists ("0" up to the highest). The
  // count as read, or nothing when its text is no number (reported then).
  std::optional<int> CheckCount(const std::string& section, const std::string& key, const std::string& reads) {
    // The count is read with a default of 0. A missing or empty section, or one with no numbered
    // keys, gives -1 as the highest key. With entries 0 to 4, a count of 5 agrees, while a count
    // of 3 is reported against "0 to 4". Text that is not a plain number is reported once and
    // yields nothing.
    const std::string* text = d_.FindValue(section, key);
    const int count = skin::ReadSkinInteger(d_, section, key, 0);
    if (text != nullptr) {
      if (std::optional<std::string> replaced = ReplacedValue(*text, 0)) {
        Error(section, key, *replaced);
        return std::nullopt;
      }
    }
    const TbsSkinDescription::Section* found = d_.FindSection(section);
    const long long highest = found == nullptr ? -1 : found->highestNumberedKey;
    if (count != highest + 1) {
      const std::string listed = highest < 0 ? "none" : "0 to " + std::to_string(highest);
      Error(section, key,
            (text != nullptr ? QuotedValue(*text) : std::string("a missing count")) +
                " disagrees with the entries listed (" + listed + "): " + reads);
    }
    return count;
  }

  void NoteKeys(const std::string& section, const SkinFieldList& fields) {
    // Sections and keys are stored lowercased, so CheckUnusedSections matches them regardless of
    // case.
    auto& known = knownKeys_[TbsSkinDescription::Lower(section)];
    for (const SkinField& f : fields) known.insert(TbsSkinDescription::Lower(f.key));
  }

  // Returns nothing for -1 or any index past the further pictures, and CheckPlaces then warns that
  // a rectangle has no picture.
  std::optional<gdi::Size> ActiveSize(int index) const {
    if (index < 0 || std::size_t(index) >= in_.activePictures.size()) return std::nullopt;
    return in_.activePictures[std::size_t(index)];
  }

  void CheckPictureIndexes(const std::string& section, const SkinFieldList& fields) {
    for (const SkinField& f : fields) {
      std::string key(f.key);
      // Only fields whose key ends in "pictureindex" are checked, and -1 is accepted as "none".
      // With 5 further pictures, index 5 is reported.
      if (key.size() < 12 || key.compare(key.size() - 12, 12, "pictureindex") != 0) continue;
      int index = std::get<int>(f.value);
      if (index != -1 && (index < 0 || std::size_t(index) >= in_.activePictures.size())) {
        Error(section, key,
              "picture index " + std::to_string(index) + " is not one of the " +
                  std::to_string(in_.activePictures.size()) + " further pictures");
      }
    }
  }

  // Checks each placed rectangle and point against its picture and, for relative places, skinrect.
  void CheckPlaces(const std::string& section, const SkinFieldList& fields, std::optional<gdi::Size> picture,
                   const std::string& pictureName, std::optional<gdi::Size> skinPicture = std::nullopt,
                   bool separateSkinPicture = false, const std::string& skinPictureName = {}) {
    // skinrect is found before the loop so relative places are checked against it whatever the
    // field order; if it appears twice, the last one wins.
    gdi::Rect skinrect;
    for (const SkinField& f : fields) {
      if (f.key == "skinrect") skinrect = std::get<gdi::Rect>(f.value);
    }
    for (const SkinField& f : fields) {
      std::string key(f.key);
      if (const auto* r = std::get_if<gdi::Rect>(&f.value)) {
        if (IsNull(*r)) continue;
        std::optional<gdi::Size> area = picture;
        std::string areaName = pictureName;
        // An object's skinrect can lie in a different picture from its other rectangles, so it is
        // checked against that area instead.
        if (key == "skinrect" && separateSkinPicture) {
          area = skinPicture;
          areaName = skinPictureName;
        }
        // Relative places are measured from skinrect's own origin. For skinrect {10, 10, 50, 30},
        // sized 40 x 20, {0, 0, 40, 20} fits and {30, 0, 45, 10} does not.
        if (f.place == SkinPlace::RelativeToSkin) {
          if (!IsNull(skinrect) && !Inside(*r, skinrect.size())) {
            Error(section, key, "rectangle " + RectText(*r) + " reaches outside skinrect " + RectText(skinrect));
          }
        } else if (f.place != SkinPlace::NotInPicture) {
          // A negative width marks a picture already reported as unreadable, so nothing is added
          // here.
          if (area && area->cx < 0) {
            // The picture could not be read; that is reported already.
          } else if (!area) {
            Warn(section, key, "rectangle " + RectText(*r) + " given but the record has no picture");
          } else if (!Inside(*r, *area)) {
            Error(section, key,
                  "rectangle " + RectText(*r) + " lies outside " + areaName + " (" + std::to_string(area->cx) +
                      " x " + std::to_string(area->cy) + ")");
          }
          // A state image must also match skinrect's size, even when it fits its picture.
          if (f.place == SkinPlace::StateImage && !IsNull(skinrect) && !(r->size() == skinrect.size())) {
            Warn(section, key,
                 "state image " + RectText(*r) + " is not the size of skinrect " + RectText(skinrect));
          }
        }
      } else if (const auto* p = std::get_if<gdi::Point>(&f.value)) {
        // The zero point is skipped like a null rectangle. The comparisons use >, so a point lying
        // exactly on the right or bottom edge passes. Relative points only warn, while absolute
        // points are errors.
        if (*p == gdi::Point{}) continue;
        if (f.place == SkinPlace::RelativeToSkin) {
          if (!IsNull(skinrect) && (p->x > skinrect.width() || p->y > skinrect.height())) {
            Warn(section, key, "point " + skin::SkinPointText(*p) + " lies outside skinrect " + RectText(skinrect));
          }
        } else if (f.place == SkinPlace::Absolute && picture && picture->cx >= 0 &&
                   (p->x > picture->cx || p->y > picture->cy)) {
          Error(section, key, "point " + skin::SkinPointText(*p) + " lies outside " + pictureName);
        }
      }
    }
  }

  void CheckFixedSections() {
    // The VERSION keys are a fixed list; no record is read for that section.
    knownKeys_["version"] = {"ver", "skinname", "skinauthor", "authoremail", "authorurl", "skincomments"};
    auto& pictures = knownKeys_["pictures"];
    pictures = {"picture", "inactivepicture", "mask", "activepicturescount"};
    int count = skin::ReadSkinInteger(d_, "PICTURES", "activepicturescount", 0);
    // Numbered picture keys are capped at 4096. The set is copied to a vector first because @2x
    // and @3x keys are inserted into the same set while it is being walked.
    for (int i = 0; i < std::min(count, 4096); ++i) pictures.insert(std::to_string(i));
    for (const std::string& key : std::vector<std::string>(pictures.begin(), pictures.end())) {
      if (key == "activepicturescount") continue;
      pictures.insert(key + "@2x");
      pictures.insert(key + "@3x");
    }
    if (d_.SectionExists("PICTURES")) {
      // The count is clamped only for the message, to the number of entries the builder would look
      // for.
      const int names = std::clamp(count, 0, skin::kMaxSkinListEntries);
      CheckCount("PICTURES", "activepicturescount",
                 "the package builder looks for " + std::to_string(names) + " further pictures");
    }
    // A negative count is compared as 0 against the pictures actually held.
    if (d_.SectionExists("PICTURES") && std::size_t(std::max(count, 0)) != in_.activePictures.size()) {
      Warn("PICTURES", "activepicturescount",
           std::to_string(count) + " names listed but the package holds " + std::to_string(in_.activePictures.size()) +
               " further pictures");
    }

    // A scratch TbsSkinData supplies the form fields. They are listed once with defaults, to learn
    // the keys and validate the text, and again after LoadFormInfo, to check the values as read.
    skin::TbsSkinData data;
    data.MaskName = d_.ReadString("PICTURES", "mask", "");
    SkinFieldList formFields = data.FormInfoFields();
    NoteKeys("FORMINFO", formFields);
    if (CheckValues("FORMINFO", formFields)) {
      data.LoadFormInfo(d_);
      formFields = data.FormInfoFields();
      CheckPictureIndexes("FORMINFO", formFields);
      CheckPlaces("FORMINFO", formFields, in_.picture, "the frame picture");
    }
    // The popup and hint records follow the same steps as the form, except that their picture is
    // the further picture named by windowpictureindex after reading.
    auto window = [&](auto& record, const char* section) {
      SkinFieldList fields = record.Fields();
      NoteKeys(section, fields);
      if (!CheckValues(section, fields)) return;
      record.ReadFromDescription(d_);
      fields = record.Fields();
      CheckPictureIndexes(section, fields);
      CheckPlaces(section, fields, ActiveSize(record.windowpictureindex),
                  "window picture " + std::to_string(record.windowpictureindex));
    };
    window(data.PopupWindowData, "POPUPWINDOW");
    window(data.HintWindowData, "HINTWINDOW");
  }

  // "count" is known even when the list section is missing. Entries are walked up to the loader's
  // effective count, not the count as written, and each key visited is marked as known.
  void CheckRecordList(const std::string& list, bool objects) {
    auto& known = knownKeys_[TbsSkinDescription::Lower(list)];
    known.insert("count");
    if (!d_.SectionExists(list)) return;
    const int count = skin::ReadSkinInteger(d_, list, "count", 0);
    const int last = skin::EffectiveSkinListCount(d_, list, count);
    CheckCount(list, "count", "the loader reads " + std::to_string(last));
    std::set<std::string> names;
    for (int i = 0; i < last; ++i) {
      std::string key = std::to_string(i);
      known.insert(key);
      const std::string* value = d_.FindValue(list, key);
      if (value == nullptr) {
        Warn(list, key, "entry missing");
        continue;
      }
      skin::SkinRecordEntry entry = skin::SplitRecordEntry(*value);
      // An entry without a colon is reported before its type is looked up, even though it was
      // already split.
      if (value->find(':') == std::string::npos) {
        Error(list, key, "entry \"" + *value + "\" has no colon: it makes no record");
        continue;
      }
      std::unique_ptr<skin::TbsSkinRecord> record;
      if (objects) {
        record = skin::CreateSkinObjectRecord(entry.type, entry.name);
      } else {
        record = skin::CreateSkinControlRecord(entry.type, entry.name);
      }
      if (!record) {
        Error(list, key, "unknown type word \"" + entry.type + "\": the entry makes no record");
        continue;
      }
      // A duplicate name is reported, but its record is still checked.
      if (!names.insert(entry.name).second) {
        Warn(list, key, "duplicate name \"" + entry.name + "\": lookups find only the first");
      }
      // The record's section is marked used even when it is missing, so CheckUnusedSections does
      // not report it a second time.
      usedSections_.insert(TbsSkinDescription::Lower(entry.name));
      if (!d_.SectionExists(entry.name)) {
        Warn(entry.name, "", "section missing: record \"" + entry.name + "\" takes every default");
      }
      SkinFieldList fields = record->Fields();
      NoteKeys(entry.name, fields);
      if (!CheckValues(entry.name, fields)) continue;
      record->ReadFromDescription(d_);
      fields = record->Fields();
      CheckPictureIndexes(entry.name, fields);
      if (objects) {
        // The picture named by activepictureindex is checked. skinrect is checked against that
        // same picture when skinrectinapicture is set, and otherwise against the frame picture.
        auto* object = dynamic_cast<skin::TbsDataSkinObject*>(record.get());
        int index = object->activepictureindex;
        std::string pictureName = "picture " + std::to_string(index);
        CheckPlaces(entry.name, fields, ActiveSize(index), pictureName,
                    object->skinrectinapicture ? ActiveSize(index) : in_.picture, true,
                    object->skinrectinapicture ? pictureName : "the frame picture");
      } else {
        auto* control = dynamic_cast<skin::TbsDataSkinControl*>(record.get());
        CheckPlaces(entry.name, fields, ActiveSize(control->pictureindex),
                    "picture " + std::to_string(control->pictureindex));
      }
    }
  }

  // The fixed sections always count as used, whether or not any entry names them.
  void CheckUnusedSections() {
    for (const char* fixed : {"version", "pictures", "forminfo", "popupwindow", "hintwindow", "skinobjects", "skincontrols"}) {
      usedSections_.insert(fixed);
    }
    std::set<std::string> seen;
    for (const TbsSkinDescription::Section& section : d_.Sections()) {
      std::string lower = TbsSkinDescription::Lower(section.name);
      // Sections are compared case-insensitively, so "Pictures" after "PICTURES" counts as a
      // repeat.
      if (!seen.insert(lower).second) {
        Warn(section.name, "", "section repeated: only its first occurrence is read");
        continue;
      }
      if (!usedSections_.contains(lower)) {
        Warn(section.name, "", "section not used by any entry");
        continue;
      }
      // A used section with no recorded keys gets an empty set, so every key in it is reported as
      // unread.
      const auto& known = knownKeys_[lower];
      std::set<std::string> keys;
      for (const TbsSkinDescription::Entry& entry : section.entries) {
        if (!entry.hasEquals) {
          Warn(section.name, "", "line \"" + entry.line + "\" has no \"=\" and is ignored");
          continue;
        }
        std::string key = TbsSkinDescription::Lower(entry.key);
        if (!keys.insert(key).second) {
          Warn(section.name, entry.key, "key repeated: only its first value is read");
        } else if (!known.contains(key)) {
          Warn(section.name, entry.key, "no record reads this key (a typo?)");
        }
      }
    }
  }

  // Indexed by lowercased section name, holding the lowercased keys that some record reads.
  const LintInput& in_;
  const TbsSkinDescription& d_;
  std::vector<LintFinding> findings_;
  std::map<std::string, std::set<std::string>> knownKeys_;
  std::set<std::string> usedSections_;
};

}  // namespace

std::vector<LintFinding> LintSkin(const LintInput& input) { return Linter(input).Run(); }

// Findings from reading the pictures come first, followed by the Linter's. A file that does not
// look like a description is treated as a compressed skin and throws if it holds no usable
// package.
std::vector<LintFinding> LintSkinFile(const std::filesystem::path& path) {
  LintInput input;
  std::vector<LintFinding> findings;
  if (skin::LooksLikeSkinDescription(path)) {
    // The description is read with a size limit, so an oversized file fails here rather than being
    // loaded.
    const std::vector<std::uint8_t> text = skin::ReadSkinPartFile(path, skin::kMaxSkinDescriptionBytes);
    input.description.LoadFromText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    // Each picture as the package builder reads it: inside the skin's folder, a regular file,
    // checked whole with the package's limits (its size from the header; nothing decoded).
    auto load = [&](const std::string& key, const std::string& name) -> std::optional<gdi::Size> {
      // An empty name means the picture is absent: no finding and no size.
      if (name.empty()) return std::nullopt;
      try {
        const skin::SkinPictureFile file = skin::ReadSkinPictureFile(path.parent_path(), key, name);
        return gdi::Size{file.header.width, file.header.height};
      } catch (const skin::ESkinPictureError& e) {
        findings.push_back({true, "PICTURES", key, "cannot read picture \"" + name + "\": " + e.Reason(), true});
        // The unreadable marker is not the same as nothing, so the picture still counts as given,
        // while size checks skip it.
        return kUnreadablePicture;
      }
    };
    input.picture = load("picture", input.description.ReadString("PICTURES", "picture", ""));
    input.inactivePicture = load("inactivepicture", input.description.ReadString("PICTURES", "inactivepicture", ""));
    input.mask = load("mask", input.description.ReadString("PICTURES", "mask", ""));
    std::vector<std::string> names = skin::ReadSkinList(input.description, "PICTURES", "activepictures");
    for (std::size_t i = 0; i < names.size(); ++i) {
      // An empty name is recorded as stopping the load, but its slot is still pushed so indexes
      // keep matching the keys "0", "1", and so on.
      if (names[i].empty()) {
        findings.push_back({true, "PICTURES", std::to_string(i), "a further picture needs a file name", true});
      }
      input.activePictures.push_back(load(std::to_string(i), names[i]));
    }
    std::vector<std::string> keys{"picture", "inactivepicture", "mask"};
    for (std::size_t i = 0; i < names.size(); ++i) keys.push_back(std::to_string(i));
    for (const std::string& key : keys) {
      // Only 2x and 3x native art is looked up; other factors are never read.
      for (int factor : {2, 3}) {
        const std::string artKey = key + "@" + std::to_string(factor) + "x";
        const std::string name = input.description.ReadString("PICTURES", artKey, "");
        if (!name.empty()) input.nativeArt[key][factor] = load(artKey, name);
      }
    }
  } else {
    skin::TbsCompressedStoredSkin stored;
    stored.LoadFromCompressedFile(path);
    if (stored.IsEmpty()) throw std::runtime_error(sys::utf8FromPath(path) + " holds no package of a version up to 3");
    OpenedPackage package = SplitPackage(stored.CompressedStream);
    // A package newer than the loader's version is refused, not linted.
    if (package.version > skin::kSkinPackageVersion) {
      throw std::runtime_error("package version " + std::to_string(package.version) + " is above 3");
    }
    input.description.LoadFromText(package.description);
    input.picture = package.picture;
    input.inactivePicture = package.inactivePicture;
    input.mask = package.mask;
    for (gdi::Size size : package.activePictures) input.activePictures.push_back(size);
    for (const OpenedPackage::Art& art : package.nativeArt) {
      input.nativeArt[skin::NativeArtPictureKey(art.picture)][art.factor] = art.size;
    }
  }
  std::vector<LintFinding> checked = LintSkin(input);
  findings.insert(findings.end(), checked.begin(), checked.end());
  return findings;
}

std::string FormatFinding(const LintFinding& f) {
  // The error flag takes precedence, so a finding marked both error and note prints as an error.
  std::string text = f.error ? "error: [" : f.note ? "note: [" : "warning: [";
  text += f.section + "]";
  if (!f.key.empty()) text += " " + f.key;
  return text + ": " + f.message;
}

}  // namespace skintool
