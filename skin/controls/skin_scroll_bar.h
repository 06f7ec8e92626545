// TbsSkinScrollBar: a free-standing scroll bar drawn from a scroll bar record ("hscrollbar",
// "vscrollbar", or "bothhscrollbar" for a horizontal bar that leaves the bottom-right corner to
// a vertical one): a track, a thumb and two arrow buttons. It keeps its own range and position,
// answers clicks, thumb dragging, auto-repeat on a window timer (500 ms before the first repeat,
// 50 ms after), the arrow keys and the mouse wheel, and tells of changes through its events.
// Where the parts lie is CalcScrollBarLayout's business (scroll_bar_layout.h).
#pragma once

#include <optional>
#include <string>

#include "platform/classlib/component.h"
#include "skin/controls/scroll_bar_layout.h"
#include "skin/controls/skin_control.h"
#include "skin/look/look_state.h"

namespace skin {

enum TScrollBarKind : int { sbHorizontal = 0, sbVertical = 1 };
const classlib::EnumInfo& ScrollBarKindInfo();

class TbsSkinScrollBar : public TbsSkinCustomControl {
 public:
  explicit TbsSkinScrollBar(classlib::TComponent* owner);
  ~TbsSkinScrollBar() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  enum Piece { kThumb = 0, kUpButton = 1, kDownButton = 2 };
  enum TimerModes { kNoRepeat = 0, kDownRepeat = 1, kUpRepeat = 2, kPageUpRepeat = 3, kPageDownRepeat = 4 };
  static constexpr user::UINT_PTR kRepeatTimerId = 1;
  static constexpr unsigned kFirstRepeatDelay = 500;
  static constexpr unsigned kRepeatInterval = 50;

  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind value);
  int Min() const { return range_.min; }
  void SetMin(int value);
  int Max() const { return range_.max; }
  void SetMax(int value);
  int PageSize() const { return range_.pageSize; }
  void SetPageSize(int value);
  int Position() const { return range_.position; }
  // Clamps to the range; a change repaints and fires OnChange.
  void SetPosition(int value);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int value);
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int value);
  // Range, page and position at once; fires no OnChange.
  void SetRange(int min, int max, int pageSize, int position);
  bool Both() const { return both_; }
  void SetBoth(bool value);
  int BothMarkerWidth() const { return bothMarkerWidth_; }
  void SetBothMarkerWidth(int value);
  const std::string& BothSkinDataName() const { return bothSkinDataName_; }
  void SetBothSkinDataName(const std::string& value) { bothSkinDataName_ = value; }
  bool CanFocused() const { return canFocused_; }
  void SetCanFocused(bool value);

  classlib::TNotifyEvent OnChange;
  classlib::TNotifyEvent OnLastChange;
  classlib::TNotifyEvent OnUpButtonClick;
  classlib::TNotifyEvent OnDownButtonClick;
  classlib::TNotifyEvent OnPageUp;
  classlib::TNotifyEvent OnPageDown;

  // The layout for the current size, range and record (what the last CalcLayout computed).
  const ScrollBarLayout& Layout() const { return layout_; }
  ScrollBarLayout CalcLayout();
  int ActivePart() const { return activePart_; }
  int CapturedPart() const { return capturedPart_; }
  bool Dragging() const { return dragging_; }
  int TimerMode() const { return timerMode_; }
  bool PartHot(int part) const { return hot_[part]; }
  bool PartPressed(int part) const { return pressed_[part]; }

  void LookupSkinRecord() override;
  void WndProc(classlib::TMessage& message) override;

 protected:
  void DrawDefaultImage(gdi::DeviceContext& dc) override;
  void DrawSkinImage(gdi::DeviceContext& dc) override;
  bool CanDrawSkin() const override;

  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void MouseMove(classlib::TShiftState shift, int x, int y) override;
  void KeyDown(std::uint16_t& key, classlib::TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void MouseLeft() override;

 private:
  bool Horizontal() const { return kind_ == sbHorizontal; }
  int PartAt(int x, int y) const;
  void PressPart(int part);
  void ReleasePart(int part);
  void UpButtonStep();
  void DownButtonStep();
  void UpdateHover(int x, int y);
  void StartTimer(unsigned interval);
  void StopTimer();
  void RepeatTick();
  // A part's state: hot under the pointer, pressed (a button only while held under it), a
  // thumb focused while the bar shows the focus.
  LookState PartLook(int part) const;
  bool ShowsFocus() const { return canFocused_ && Focused(); }

  TScrollBarKind kind_ = sbHorizontal;
  ScrollBarRange range_;
  int smallChange_ = 1;
  int largeChange_ = 1;
  bool both_ = false;
  int bothMarkerWidth_ = 19;
  std::string bothSkinDataName_ = "bothhscrollbar";
  std::string normalSkinDataName_;
  bool canFocused_ = false;

  ScrollBarLayout layout_;
  bool hot_[3] = {false, false, false};
  bool pressed_[3] = {false, false, false};
  int activePart_ = -1;
  int capturedPart_ = -1;
  bool dragging_ = false;
  bool mousePressed_ = false;
  int timerMode_ = kNoRepeat;
  bool firstDelay_ = false;
  int dragStart_ = 0;
  int dragThumbPos_ = 0;
  gdi::Point lastMouse_;

  // The scroll bar record LookupSkinRecord found, its state images resolved (an empty down image
  // is the active one, an empty active thumb or glyph the normal one); none without a scroll bar
  // record or without a picture to draw it from.
  std::optional<TbsDataSkinScrollBarControl> record_;
};

}  // namespace skin
