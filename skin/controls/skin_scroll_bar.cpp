/*
 * Property setters, skin lookup, painting and input for the scroll bar. Every hit test and paint
 * first calls CalcLayout, so layout_ always matches the current size, range and record. A left
 * press finds a part with PartAt and either starts a thumb drag or steps once and arms the repeat
 * timer; WM_TIMER reaches RepeatTick, whose first tick only shortens the interval. hot_ and
 * pressed_ hold per-part state indexed by Piece, and UpdateHover and ReleasePart keep them in step
 * with activePart_ and capturedPart_.
 */
#include "skin/controls/skin_scroll_bar.h"

#include <utility>

#include "platform/classlib/class_builder.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/system_values.h"
#include "skin/data/glyphs.h"
#include "skin/data/plain_look.h"
#include "skin/look/scroll_bar_look.h"

namespace skin {

using classlib::TMessage;

namespace {
// Returned for WM_GETDLGCODE by a focusable bar, so arrow keys reach KeyDown instead of moving the
// dialog focus.
constexpr user::LRESULT kWantArrows = 0x0001;

// What the layout needs of the record.
ScrollBarSkinGeometry LayoutGeometryOf(const TbsDataSkinScrollBarControl& r) {
  return {r.trackarea,
          r.upbuttonrect,
          r.downbuttonrect,
          WidthOfRect(r.skinrect),
          HeightOfRect(r.skinrect),
          r.righttoppoint,
          r.leftbottompoint,
          WidthOfRect(r.thumbrect),
          HeightOfRect(r.thumbrect)};
}
}  // namespace

// Names and values match TScrollBarKind, so the streamed "Kind" property round-trips.
const classlib::EnumInfo& ScrollBarKindInfo() {
  static const classlib::EnumInfo info{"TScrollBarKind", {{"sbHorizontal", 0}, {"sbVertical", 1}}};
  return info;
}

const classlib::ClassInfo& TbsSkinScrollBar::ClassType() {
  using C = TbsSkinScrollBar;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinScrollBar", TbsSkinCustomControl::ClassType())
          .Enumeration("Kind", ScrollBarKindInfo(), &C::Kind, &C::SetKind)
          .Integer("Min", &C::Min, &C::SetMin)
          .Integer("Max", &C::Max, &C::SetMax)
          .Integer("PageSize", &C::PageSize, &C::SetPageSize)
          .Integer("Position", &C::Position, &C::SetPosition)
          .Integer("SmallChange", &C::SmallChange, &C::SetSmallChange)
          .Integer("LargeChange", &C::LargeChange, &C::SetLargeChange)
          .Boolean("Both", &C::Both, &C::SetBoth)
          .Length("BothMarkerWidth", &C::BothMarkerWidth, &C::SetBothMarkerWidth)
          .String("BothSkinDataName", &C::BothSkinDataName, &C::SetBothSkinDataName)
          .Boolean("CanFocused", &C::CanFocused, &C::SetCanFocused)
          .Event("OnChange", &C::OnChange)
          .Event("OnLastChange", &C::OnLastChange)
          .Event("OnUpButtonClick", &C::OnUpButtonClick)
          .Event("OnDownButtonClick", &C::OnDownButtonClick)
          .Event("OnPageUp", &C::OnPageUp)
          .Event("OnPageDown", &C::OnPageDown)
          .Creatable()
          .Build();
  return info;
}

// Starts as a horizontal bar 200 x 19 whose default height is its thickness.
TbsSkinScrollBar::TbsSkinScrollBar(classlib::TComponent* owner) : TbsSkinCustomControl(owner) {
  SetSkinDataName("hscrollbar");
  SetBounds(0, 0, 200, 19);
  SetDefaultHeight(19);
}

TbsSkinScrollBar::~TbsSkinScrollBar() = default;

// ---- properties ----

void TbsSkinScrollBar::SetKind(TScrollBarKind value) {
  // Outside design time, or while loading, only the kind and the repaint change; the skin name and
  // bounds stay as set.
  if (value == kind_) return;
  kind_ = value;
  if (IsDesigning() && !IsLoading()) {
    SetSkinDataName(value == sbVertical ? "vscrollbar" : "hscrollbar");
    const bool wrongWay = value == sbVertical ? Width() > Height() : Height() > Width();
    // Swaps the sides when the bar lies across its new direction, e.g. 200 x 19 turned vertical
    // becomes 19 x 200.
    if (wrongWay) SetBounds(Left(), Top(), Height(), Width());
    if (value == sbVertical) {
      // The old default thickness moves to the other axis: a default height of 19 becomes a
      // default width of 19, and the default height becomes 0.
      SetDefaultWidth(DefaultHeight());
      SetDefaultHeight(0);
    } else {
      SetDefaultHeight(DefaultWidth());
      SetDefaultWidth(0);
    }
  }
  Invalidate();
}

void TbsSkinScrollBar::SetPosition(int value) {
  // An unchanged clamped value does nothing, so repeated steps at either end fire no OnChange.
  const int clamped = ClampScrollPosition(range_, value);
  if (clamped == range_.position) return;
  range_.position = clamped;
  Invalidate();
  if (OnChange) OnChange(this);
}

void TbsSkinScrollBar::SetRange(int min, int max, int pageSize, int position) {
  range_.min = min;
  range_.max = max;
  range_.pageSize = pageSize;
  // All range fields are set before clamping so the clamp sees the new range.
  range_.position = ClampScrollPosition(range_, position);
  Invalidate();
}

void TbsSkinScrollBar::SetMin(int value) {
  range_.min = value;
  // Only raises the position to the new minimum; the maximum is not checked and no OnChange fires.
  if (range_.position < value) range_.position = value;
  Invalidate();
}

void TbsSkinScrollBar::SetMax(int value) {
  range_.max = value;
  if (range_.pageSize != 0) {
    // With a page, the position is pulled back so the page fits: min 0, page 10, position 95, new
    // max 100 gives 100 < 105, so the position becomes max(0, 91) = 91.
    if (value - range_.min < range_.pageSize + range_.position) {
      range_.position = std::max(range_.min, value - range_.min - range_.pageSize + 1);
    }
  } else if (range_.position > value) {
    range_.position = value;
  }
  Invalidate();
}

void TbsSkinScrollBar::SetPageSize(int value) {
  // A page that would not fit past the current position is silently ignored: min 0, max 99,
  // position 90 accepts pages up to 10. The repaint happens either way.
  if (range_.max - range_.min + 1 >= value + range_.position) range_.pageSize = value;
  Invalidate();
}

void TbsSkinScrollBar::SetSmallChange(int value) {
  smallChange_ = value;
  Invalidate();
}

void TbsSkinScrollBar::SetLargeChange(int value) {
  largeChange_ = value;
  Invalidate();
}

void TbsSkinScrollBar::SetBoth(bool value) {
  if (value == both_) return;
  both_ = value;
  // At run time the normal skin name is saved before switching to the both name; at design time
  // the skin name is left alone.
  if (!IsDesigning()) {
    if (value) {
      normalSkinDataName_ = SkinDataName();
      SetSkinDataName(bothSkinDataName_);
    } else if (!normalSkinDataName_.empty()) {
      SetSkinDataName(normalSkinDataName_);
    }
  }
  // The record is looked up again because the skin name may have changed; without a skin only a
  // repaint is needed.
  LookupSkinRecord();
  if (skinIndex_ == -1) {
    Invalidate();
  } else {
    ApplySkin();
  }
}

void TbsSkinScrollBar::SetBothMarkerWidth(int value) {
  // Negative widths are ignored; only the unskinned look is repainted here.
  if (value < 0) return;
  bothMarkerWidth_ = value;
  if (skinIndex_ == -1) Invalidate();
}

void TbsSkinScrollBar::SetCanFocused(bool value) {
  canFocused_ = value;
  // Focusability and tab stop always change together.
  SetTabStop(value);
}

// ---- skin and layout ----

void TbsSkinScrollBar::LookupSkinRecord() {
  TbsSkinCustomControl::LookupSkinRecord();
  const auto* r = SkinRecordAs<TbsDataSkinScrollBarControl>();
  const bool drawable = r != nullptr && SkinPicture() != nullptr;
  // Keeps a copy only when the record is a scroll bar record and a picture exists; otherwise
  // CanDrawSkin is false and the default look is drawn.
  record_ = drawable ? std::optional(*r) : std::nullopt;
}

bool TbsSkinScrollBar::CanDrawSkin() const { return skinIndex_ != -1 && record_; }

ScrollBarLayout TbsSkinScrollBar::CalcLayout() {
  ScrollBarLayoutInput in;
  in.horizontal = Horizontal();
  in.width = Width();
  in.height = Height();
  in.range = range_;
  // The corner marker takes space only in both mode.
  in.bothMarkerWidth = both_ ? bothMarkerWidth_ : 0;
  ScrollBarSkinGeometry skin;
  if (CanDrawSkin()) {
    skin = LayoutGeometryOf(*record_);
    // in.skin points at the local copy, which lives until the layout call below returns; without a
    // skin the layout uses its unskinned geometry.
    in.skin = &skin;
  }
  layout_ = CalcScrollBarLayout(in);
  return layout_;
}

// ---- painting ----

LookState TbsSkinScrollBar::PartLook(int part) const {
  // The thumb shows pressed for as long as it is held, even off it during a drag; a held arrow
  // shows pressed only while the pointer is back over it. Only the thumb shows focus.
  return {.hot = hot_[part],
          .pressed = part == kThumb ? pressed_[part] : pressed_[part] && hot_[part],
          .focused = part == kThumb && ShowsFocus()};
}

// A disabled bar, or one whose thumb has no room, draws no thumb; the arrow glyphs are drawn
// regardless.
void TbsSkinScrollBar::DrawDefaultImage(gdi::DeviceContext& dc) {
  CalcLayout();
  plain::FillFace(dc, {0, 0, Width(), Height()});
  const Rect& thumb = layout_.parts[kThumb];
  if (Enabled() && !IsEmptyRect(thumb)) DrawScrollBarThumbLook(dc, thumb, PartLook(kThumb));
  for (int part : {kUpButton, kDownButton}) {
    if (!IsEmptyRect(layout_.parts[part])) DrawScrollBarButtonLook(dc, layout_.parts[part], PartLook(part));
  }
  // The up button, which adds SmallChange, carries the right or down arrow; the down button the
  // left or up one.
  DrawArrowGlyph(dc, layout_.parts[kUpButton], 0, Horizontal() ? kArrowRight : kArrowDown);
  DrawArrowGlyph(dc, layout_.parts[kDownButton], 0, Horizontal() ? kArrowLeft : kArrowUp);
}

void TbsSkinScrollBar::DrawSkinImage(gdi::DeviceContext& dc) {
  const TbsDataSkinScrollBarControl& look = *record_;  // drawn only when CanDrawSkin
  const gdi::Bitmap& picture = *SkinPicture();
  // The whole skin picture goes down first, then buttons, then the thumb on top.
  DrawSkinPicture(dc, &picture, SkinRect());
  CalcLayout();
  DrawScrollBarButtonLook(dc, look, picture, layout_.parts[kUpButton], PartLook(kUpButton), ScrollBarButton::Up);
  DrawScrollBarButtonLook(dc, look, picture, layout_.parts[kDownButton], PartLook(kDownButton),
                          ScrollBarButton::Down);
  const Rect& thumb = layout_.parts[kThumb];
  if (Enabled() && !IsEmptyRect(thumb)) {
    DrawScrollBarThumbLook(dc, look, picture, thumb, PartLook(kThumb), Horizontal(), range_.pageSize == 0);
  }
}

// ---- mouse ----

int TbsSkinScrollBar::PartAt(int x, int y) const {
  // The thumb is tested first, so it wins where parts overlap; the track and the outside give -1.
  // Uses the layout from the last CalcLayout.
  for (int part : {kThumb, kUpButton, kDownButton}) {
    if (layout_.parts[part].contains({x, y})) return part;
  }
  return -1;
}

void TbsSkinScrollBar::UpButtonStep() {
  // A handler replaces the default step; with one set the position is left to the handler.
  if (OnUpButtonClick) {
    OnUpButtonClick(this);
  } else {
    SetPosition(range_.position + smallChange_);
  }
}

void TbsSkinScrollBar::DownButtonStep() {
  if (OnDownButtonClick) {
    OnDownButtonClick(this);
  } else {
    SetPosition(range_.position - smallChange_);
  }
}

void TbsSkinScrollBar::PressPart(int part) {
  pressed_[part] = true;
  Invalidate();
  if (part == kThumb) {
    // Records the press coordinate along the bar and the thumb's offset, from which MouseMove
    // derives the new offset; no timer runs for the thumb.
    dragStart_ = Horizontal() ? lastMouse_.x : lastMouse_.y;
    dragThumbPos_ = layout_.thumbPos;
    dragging_ = true;
    return;
  }
  if (part == kUpButton) {
    UpButtonStep();
    timerMode_ = kUpRepeat;
  } else {
    DownButtonStep();
    timerMode_ = kDownRepeat;
  }
  // One step happens at once, then repeats begin after the longer first delay.
  StartTimer(kFirstRepeatDelay);
}

void TbsSkinScrollBar::ReleasePart(int part) {
  pressed_[part] = false;
  // The part stays hot only if the pointer is still over it.
  hot_[part] = part == activePart_;
  Invalidate();
  if (part == kThumb) {
    dragging_ = false;
  } else {
    StopTimer();
  }
}

void TbsSkinScrollBar::MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) {
  TbsSkinCustomControl::MouseDown(button, shift, x, y);
  // Only the left button scrolls; others reach just the base handling.
  if (button != classlib::mbLeft) return;
  lastMouse_ = {x, y};
  mousePressed_ = true;
  CalcLayout();
  timerMode_ = kNoRepeat;
  // Makes the first timer tick only switch to the short interval.
  firstDelay_ = true;
  if (const int part = PartAt(x, y); part != -1) {
    capturedPart_ = part;
    activePart_ = part;
    hot_[part] = true;
    PressPart(part);
    return;
  }
  // A press neither on a part nor in the track does nothing more.
  if (!layout_.trackRect.contains({x, y})) return;
  const Rect& thumb = layout_.parts[kThumb];
  // Before means in front of the thumb along the bar's axis: left of it or above it.
  const bool before = Horizontal() ? x < thumb.left : y < thumb.top;
  if (before) {
    SetPosition(range_.position - largeChange_);
    timerMode_ = kPageUpRepeat;
    // Page events fire after the position changes and, unlike the arrow handlers, do not replace
    // the step.
    if (OnPageUp) OnPageUp(this);
  } else {
    SetPosition(range_.position + largeChange_);
    timerMode_ = kPageDownRepeat;
    if (OnPageDown) OnPageDown(this);
  }
  StartTimer(kFirstRepeatDelay);
}

void TbsSkinScrollBar::MouseMove(classlib::TShiftState shift, int x, int y) {
  TbsSkinCustomControl::MouseMove(shift, x, y);
  lastMouse_ = {x, y};
  UpdateHover(x, y);
  if (dragging_) {
    // The thumb moves by the pointer's travel: thumb at 40, pressed at 45, pointer now at 60 gives
    // offset 55, which the layout turns back into a position.
    const int offset = dragThumbPos_ + (Horizontal() ? x : y) - dragStart_;
    SetPosition(ScrollPositionFromOffset(CalcLayout(), range_, offset));
  }
}

void TbsSkinScrollBar::MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) {
  TbsSkinCustomControl::MouseUp(button, shift, x, y);
  if (button != classlib::mbLeft) return;
  mousePressed_ = false;
  // Page repeats stop here; arrow repeats are stopped by ReleasePart.
  if (timerMode_ == kPageUpRepeat || timerMode_ == kPageDownRepeat) StopTimer();
  // Capture is cleared first; a release with nothing captured, such as a track click, ends here.
  // OnLastChange fires only at the end of a thumb drag.
  const int captured = std::exchange(capturedPart_, -1);
  if (captured == -1) return;
  ReleasePart(captured);
  if (captured == kThumb && OnLastChange) OnLastChange(this);
}

void TbsSkinScrollBar::UpdateHover(int x, int y) {
  CalcLayout();
  int part = PartAt(x, y);
  // While a part is captured, no other part can become hot.
  if (capturedPart_ != -1 && part != capturedPart_) part = -1;
  if (part == activePart_) return;
  const int old = std::exchange(activePart_, part);
  const bool arrow = [](int p) { return p == kUpButton || p == kDownButton; }(old);
  if (old != -1) {
    hot_[old] = false;
    // Leaving a held arrow pauses its repeat; timerMode_ is kept, so returning resumes it.
    if (arrow && pressed_[old]) user::Desktop::current().killTimer(WindowHandle(), kRepeatTimerId);
  }
  if (part != -1) {
    hot_[part] = true;
    if ((part == kUpButton || part == kDownButton) && pressed_[part]) {
      firstDelay_ = false;
      // Returning to a held arrow restarts at the short interval, skipping the first delay.
      user::Desktop::current().setTimer(WindowHandle(), kRepeatTimerId, kRepeatInterval);
    }
  }
  Invalidate();
}

void TbsSkinScrollBar::MouseLeft() {
  // Hover is kept while a part is captured or dragged, and at design time.
  if (!IsDesigning() && activePart_ != -1 && capturedPart_ == -1 && !dragging_) {
    hot_[activePart_] = false;
    activePart_ = -1;
    Invalidate();
  }
  // A page repeat stops when the pointer leaves with the button down; an arrow repeat is left to
  // UpdateHover.
  if (mousePressed_ && (timerMode_ == kPageUpRepeat || timerMode_ == kPageDownRepeat)) StopTimer();
}

// ---- repeat timer ----

void TbsSkinScrollBar::StartTimer(unsigned interval) {
  // Without a window handle no timer is set; setting the same id again replaces the interval.
  if (HandleAllocated()) user::Desktop::current().setTimer(WindowHandle(), kRepeatTimerId, interval);
}

void TbsSkinScrollBar::StopTimer() {
  if (HandleAllocated()) user::Desktop::current().killTimer(WindowHandle(), kRepeatTimerId);
  // The mode is reset even when no handle exists.
  timerMode_ = kNoRepeat;
}

void TbsSkinScrollBar::RepeatTick() {
  // The tick after the first delay only switches the timer to the repeat interval.
  if (firstDelay_) {
    firstDelay_ = false;
    StartTimer(kRepeatInterval);
    return;
  }
  switch (timerMode_) {
    case kDownRepeat: DownButtonStep(); break;
    case kUpRepeat: UpButtonStep(); break;
    case kPageUpRepeat:
    case kPageDownRepeat: {
      // Recomputes the layout so the thumb rectangle reflects the last page step.
      UpdateHover(lastMouse_.x, lastMouse_.y);
      const Rect& thumb = layout_.parts[kThumb];
      const int at = Horizontal() ? lastMouse_.x : lastMouse_.y;
      // Paging goes on only while the pointer is still past the thumb: page down with the pointer
      // at 150 and the thumb ending at 120 pages again; once the thumb reaches the pointer the
      // timer stops.
      if (timerMode_ == kPageUpRepeat && at < (Horizontal() ? thumb.left : thumb.top)) {
        SetPosition(range_.position - largeChange_);
        if (OnPageUp) OnPageUp(this);
      } else if (timerMode_ == kPageDownRepeat && at > (Horizontal() ? thumb.right : thumb.bottom)) {
        SetPosition(range_.position + largeChange_);
        if (OnPageDown) OnPageDown(this);
      } else {
        StopTimer();
      }
      break;
    }
    // Any tick without a repeat mode stops the timer.
    default: StopTimer(); break;
  }
}

// ---- keyboard and messages ----

void TbsSkinScrollBar::KeyDown(std::uint16_t& key, classlib::TShiftState shift) {
  TbsSkinCustomControl::KeyDown(key, shift);
  // Keys move the bar only when it can take the focus; keys other than the four arrows are
  // ignored.
  if (!canFocused_) return;
  if (key == user::VK_LEFT || key == user::VK_UP) {
    SetPosition(range_.position - smallChange_);
  } else if (key == user::VK_RIGHT || key == user::VK_DOWN) {
    SetPosition(range_.position + smallChange_);
  }
}

void TbsSkinScrollBar::DoEnter() {
  TbsSkinCustomControl::DoEnter();
  // Repaints so the thumb shows or drops its focus look.
  if (canFocused_) Invalidate();
}

void TbsSkinScrollBar::DoExit() {
  TbsSkinCustomControl::DoExit();
  if (canFocused_) Invalidate();
}

void TbsSkinScrollBar::WndProc(TMessage& message) {
  switch (message.Msg) {
    case user::WM_GETDLGCODE:
      if (canFocused_) {
        message.Result = kWantArrows;
        return;
      }
      break;
    case user::WM_TIMER:
      if (message.WParam == kRepeatTimerId) {
        RepeatTick();
        return;
      }
      break;
    case user::WM_MOUSEWHEEL:
      if (canFocused_ && Focused()) {
        // A positive wheel delta (rolled away from the user) lowers the position by SmallChange, a
        // negative one raises it.
        SetPosition(range_.position + (user::GET_WHEEL_DELTA_WPARAM(message.WParam) > 0 ? -smallChange_ : smallChange_));
        return;
      }
      break;
    case user::WM_LBUTTONDOWN:
    case user::WM_LBUTTONDBLCLK:
      // A press first takes the focus; a bar that cannot get it ignores the press.
      if (!FocusBeforePress(canFocused_)) return;
      break;
    case user::WM_ERASEBKGND:
      if (PaintOnErase(message)) return;
      break;
    case classlib::CM_ENABLEDCHANGED:
      // The base handles the change first; the repaint then shows or hides the thumb for the new
      // state.
      TbsSkinCustomControl::WndProc(message);
      Invalidate();
      return;
    default: break;
  }
  TbsSkinCustomControl::WndProc(message);
}

}  // namespace skin
