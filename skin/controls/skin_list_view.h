// TbsSkinListView: the class library's list view dressed by the skin. Its font and colours come
// from a "listview" record, its column header is painted section by section from a button
// record (HeaderSkinDataName), its own border and native scroll bars are suppressed, and two
// optional external TbsSkinScrollBars can be attached, which then follow the view's scrolling
// and scroll it when the user moves them.
//
// The rows, columns, selection and scrolling stay the platform list view's; the header's own
// window procedure is taken over only for painting and for knowing which section is pressed.
// The header part lives in skin_list_view_header.cpp, the keyboard-focus cue drawn over the
// rows in skin_list_view_focus.cpp.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/classlib/font.h"
#include "platform/classlib/list_view.h"
#include "platform/controls/control_messages.h"
#include "platform/gdi/bitmap.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_change_receiver.h"
#include "skin/data/skin_data.h"

namespace skin {

class TbsSkinScrollBar;

// Draws a header section's caption itself: the section's bitmap, the column, pressed, and the
// section's rectangle in the bitmap.
using TbsDrawHeaderSectionEvent =
    std::function<void(gdi::DeviceContext& canvas, int column, bool pressed, const Rect& rect)>;

class TbsSkinCustomListView : public classlib::TListView, public SkinChangeReceiver {
 public:
  explicit TbsSkinCustomListView(classlib::TComponent* owner);
  ~TbsSkinCustomListView() override;

  TbsSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TbsSkinData* value);
  const std::string& SkinDataName() const { return skinDataName_; }
  void SetSkinDataName(const std::string& value) { skinDataName_ = value; }
  const std::string& HeaderSkinDataName() const { return headerSkinDataName_; }
  void SetHeaderSkinDataName(const std::string& value);
  classlib::TFont& DefaultFont() { return defaultFont_; }
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool value) { useSkinFont_ = value; }
  classlib::TColor DefaultColor() const { return defaultColor_; }
  void SetDefaultColor(classlib::TColor value);
  TbsSkinScrollBar* VScrollBar() const { return vScrollBar_; }
  void SetVScrollBar(TbsSkinScrollBar* value);
  TbsSkinScrollBar* HScrollBar() const { return hScrollBar_; }
  void SetHScrollBar(TbsSkinScrollBar* value);
  TbsDrawHeaderSectionEvent OnDrawHeaderSection;

  int SkinIndex() const { return skinIndex_; }
  int HeaderSkinIndex() const { return headerSkinIndex_; }
  user::HWND HeaderHandle() const { return headerHandle_; }
  // The display position of the section pressed, -1 for none; HeaderDown: shown pressed.
  int ActiveSection() const { return activeSection_; }
  bool HeaderDown() const { return headerDown_; }

  // Looks the record up and applies its font and colours (or the defaults).
  void ApplySkin() override;
  void ReleaseSkin() override {}
  bool ReleasesBeforeChange() const override { return false; }
  TbsSkinData* ReceiverSkinData() const override { return skinData_; }

  // Brings the attached bars in line with the view's scroll state.
  void CheckScrollBars();
  // The header section at display position i (its item by the header's order).
  Rect GetHeaderSectionRect(int i) const;

  void WndProc(classlib::TMessage& message) override;
  void Loaded() override;

 protected:
  void CreateParams(classlib::TCreateParams& params) override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

 private:
  // Stores a bar in slot: enabled, hidden, its OnChange pointed at change.
  void AttachBar(TbsSkinScrollBar*& slot, TbsSkinScrollBar* value,
                 void (TbsSkinCustomListView::*change)(classlib::TObject*));
  void VScrollBarChange(classlib::TObject* sender);
  void HScrollBarChange(classlib::TObject* sender);
  void ShowBar(TbsSkinScrollBar* bar, bool visible, bool& changed);
  // Hands the skin's grid and selection colours to the platform control.
  void SendRowColors();
  int FirstRowHeight();

  // ---- focus cue (skin_list_view_focus.cpp) ----
  // Where the dotted focus outline goes and in which colour; none without the keyboard focus.
  struct FocusCue {
    Rect rect;
    gdi::Color colour;
  };
  std::optional<FocusCue> CurrentFocusCue();
  // WM_PAINT: the platform paints the rows into this class's paint context, then the cue.
  void PaintWithFocusCue(classlib::TMessage& message);

  // ---- header (skin_list_view_header.cpp) ----
  void CaptureHeader(user::HWND header);
  void ReleaseHeader();
  user::LRESULT HeaderWndProc(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam);
  void LookupHeaderSkin();
  void PaintHeader(gdi::DeviceContext* dc);
  void PaintHeaderRest(gdi::DeviceContext& dc, const Rect& area);
  void DrawHeaderSection(gdi::DeviceContext& target, int column, const Rect& r, bool pressed);
  void DrawHeaderCaption(gdi::DeviceContext& dc, int column, int width, int height);

  TbsSkinData* skinData_ = nullptr;
  std::string skinDataName_ = "listview";
  std::string headerSkinDataName_ = "resizebutton";
  int skinIndex_ = -1;
  classlib::TFont defaultFont_;
  bool useSkinFont_ = true;
  classlib::TColor defaultColor_ = classlib::clWindow;
  TbsSkinScrollBar* vScrollBar_ = nullptr;
  TbsSkinScrollBar* hScrollBar_ = nullptr;
  int oldVScrollBarPos_ = 0;
  int oldHScrollBarPos_ = 0;
  bool updatingScrollBars_ = false;
  bool scrollingFromBar_ = false;
  controls::ListViewRowColors rowColors_;
  std::optional<Rect> drawnFocusCue_;  // where the outline was last painted

  int headerSkinIndex_ = -1;
  // The header's button record in the skin data (null when the name finds a record of another
  // class) and its picture, as LookupHeaderSkin found them just before a paint.
  const TbsDataSkinButtonControl* headerRecord_ = nullptr;
  const gdi::Bitmap* headerPicture_ = nullptr;
  user::HWND headerHandle_;
  user::WindowProc defHeaderProc_;
  int activeSection_ = -1;
  bool headerDown_ = false;
};

class TbsSkinListView : public TbsSkinCustomListView {
 public:
  explicit TbsSkinListView(classlib::TComponent* owner) : TbsSkinCustomListView(owner) {}
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }
};

}  // namespace skin
