/*
 * Implements the skinned push button's behaviour: setters that repaint, pressing and releasing by
 * mouse and keyboard through the shared push-button input, sticky group buttons, repeated clicks
 * on a timer, and a timed blend between the normal and hot looks. Mouse, focus and enabled-state
 * messages feed Lit, Hot and ShowsDown, which decide both the LookState handed to the look and
 * whether each morph tick moves the factor toward 1 or toward 0. Paint draws either a blended
 * frame of two full off-screen looks or the base class's off-screen image, then adds the focus
 * cue. WndProc handles presses, erasing, focus changes, accelerators and dialog keys before
 * passing the rest to the base class.
 */
#include "skin/controls/skin_button.h"

#include "platform/classlib/canvas.h"
#include "platform/classlib/class_builder.h"
#include "platform/classlib/form.h"
#include "platform/classlib/menus.h"
#include "platform/gdi/dotted_frame.h"
#include "platform/user/messages.h"
#include "platform/user/system_values.h"
#include "skin/data/effect_bmp.h"
#include "skin/look/button_look.h"

namespace skin {

using classlib::TMessage;

namespace {
// MorphTick runs every 20 ms and moves the factor by 0.2, so a full blend from normal to hot takes
// five ticks, about 100 ms.
constexpr unsigned kMorphInterval = 20;
constexpr double kMorphStep = 0.2;

}  // namespace

// Maps the stored names of the Layout property to the values 0 to 3.
const classlib::EnumInfo& ButtonLayoutInfo() {
  static const classlib::EnumInfo info{
      "TbsButtonLayout", {{"blGlyphLeft", 0}, {"blGlyphRight", 1}, {"blGlyphTop", 2}, {"blGlyphBottom", 3}}};
  return info;
}

// Adds the button's published properties to those of the custom control; Glyph is reached through
// its accessor and has no setter, so it is edited in place.
const classlib::ClassInfo& TbsSkinButton::ClassType() {
  using C = TbsSkinButton;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinButton", TbsSkinCustomControl::ClassType())
          .String("Caption", &C::Caption, &C::SetCaption)
          .Object("Glyph", [](C& c) -> classlib::TBitmap& { return c.Glyph(); })
          .Integer("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs)
          .Enumeration("Layout", ButtonLayoutInfo(), &C::Layout, &C::SetLayout)
          .Length("Margin", &C::Margin, &C::SetMargin)
          .Length("Spacing", &C::Spacing, &C::SetSpacing)
          .Boolean("RepeatMode", &C::RepeatMode, &C::SetRepeatMode)
          .Integer("RepeatInterval", &C::RepeatInterval, &C::SetRepeatInterval)
          .Integer("GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
          .Boolean("Down", &C::Down, &C::SetDown)
          .Boolean("AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp)
          .Boolean("CanFocused", &C::CanFocused, &C::SetCanFocused)
          .Boolean("Default", &C::Default, &C::SetDefault)
          .Boolean("Cancel", &C::Cancel, &C::SetCancel)
          .Creatable()
          .Build();
  return info;
}

TbsSkinButton::TbsSkinButton(classlib::TComponent* owner) : TbsSkinCustomControl(owner) {
  clickEvents_ = false;  // the button decides its clicks itself
  SetSkinDataName("button");
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
  // Any change to the glyph bitmap repaints the button; the handler captures this.
  glyph_.OnChange = [this](classlib::TObject*) { Invalidate(); };
}

TbsSkinButton::~TbsSkinButton() {
  // Cleared here because the glyph member outlives this body, and a change it raised while being
  // destroyed would otherwise call into a half-destroyed button.
  glyph_.OnChange = nullptr;
}

// ---- properties ----

void TbsSkinButton::SetNumGlyphs(int value) {
  // Clamps to 1..4, so 0 becomes 1 and 7 becomes 4; GlyphIndex never picks a picture beyond this
  // count.
  numGlyphs_ = value < 1 ? 1 : value > 4 ? 4 : value;
  Invalidate();
}

void TbsSkinButton::SetLayout(TbsButtonLayout value) {
  if (value == layout_) return;
  layout_ = value;
  Invalidate();
}

void TbsSkinButton::SetMargin(int value) {
  // Values below -1 are ignored, as are unchanged ones.
  if (value == margin_ || value < -1) return;
  margin_ = value;
  Invalidate();
}

void TbsSkinButton::SetSpacing(int value) {
  if (value == spacing_) return;
  spacing_ = value;
  Invalidate();
}

void TbsSkinButton::SetGroupIndex(int value) {
  groupIndex_ = value;
  // A grouped button loses focusability and its tab stop; setting the index back to 0 does not
  // restore them.
  if (value != 0) SetCanFocused(false);
}

void TbsSkinButton::SetCanFocused(bool value) {
  canFocused_ = value;
  SetTabStop(value);
}

void TbsSkinButton::SetDown(bool value) {
  input_.SetDown(value);
  // While morphing, the factor jumps to the full hot look: going down freezes it there, going up
  // starts a blend that MorphTick steps back toward 0 if the button is no longer hot.
  if (Morphing()) {
    morphFactor_ = 1;
    if (value) {
      StopMorph();
    } else {
      StartMorph();
    }
  }
  Invalidate();
  // Stops unless a grouped button is going down without AllowAllUp and has a parent. The recursive
  // SetDown(false) calls end here because their value is false, so the loop never nests.
  if (groupIndex_ == 0 || !value || allowAllUp_ || Parent() == nullptr) return;
  // A sticky button going down raises the other down buttons of its group.
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TbsSkinButton*>(Parent()->Controls(i));
    if (other != nullptr && other != this && other->groupIndex_ == groupIndex_ && other->Down())
      other->SetDown(false);
  }
}

void TbsSkinButton::SetDefault(bool value) {
  default_ = value;
  // Needs a window and focusability; re-announcing the form's active control lets the focus-change
  // handling (FocusMoved) work out again which button is the active default.
  if (!HandleAllocated() || !canFocused_) return;
  if (classlib::TCustomForm* form = GetParentForm()) form->FocusChanged(form->ActiveControl());
}

void TbsSkinButton::CreateWindowHandleDone() {
  TbsSkinCustomControl::CreateWindowHandleDone();
  // No focus move has been reported yet for a fresh window, so a Default button starts out as the
  // active default.
  isDefaultActive_ = default_;
}

void TbsSkinButton::ButtonClick() {
  Click();
}

// ---- record ----

void TbsSkinButton::LookupSkinRecord() {
  TbsSkinCustomControl::LookupSkinRecord();
  const auto* r = SkinRecordAs<TbsDataSkinButtonControl>();
  // Keeps a copy of the button record, or nothing when the record found is of another kind;
  // Morphing and all skinned painting read this copy.
  record_ = r != nullptr ? std::optional(*r) : std::nullopt;
}

void TbsSkinButton::ApplySkin() {
  // A new skin drops any blend in progress; a button that is already hot under a morphing record
  // starts at the full hot look instead of blending in again.
  StopMorph();
  morphFactor_ = 0;
  TbsSkinCustomControl::ApplySkin();
  if (SkinIndex() != -1 && Morphing() && Hot()) morphFactor_ = 1;
}

// ---- painting ----

// A disabled button is never lit, though the pointer rests on it.
bool TbsSkinButton::Lit() const {
  return Enabled() && ((MouseInControl() && !input_.DraggedOff()) || defaultLit_);
}

bool TbsSkinButton::Hot() const {
  return Lit() || FocusedAndCanFocus();
}

// Keyboard-held means focused with no mouse press; a down sticky group button shows down whatever
// the pointer does.
bool TbsSkinButton::ShowsDown() const {
  return Down() && (Lit() || groupIndex_ != 0 || (FocusedAndCanFocus() && !input_.MousePressed()));
}

// Glyph pictures are numbered from 1: 1 normal, 2 disabled, 3 active and down, 4 active. The
// active cases come before disabled; with NumGlyphs 3 an enabled, active, up button falls through
// to 1.
int TbsSkinButton::GlyphIndex(bool isDown, bool isActive) const {
  if (isActive && isDown && numGlyphs_ > 2) return 3;
  if (isActive && numGlyphs_ > 3) return 4;
  if (!Enabled() && numGlyphs_ > 1) return 2;
  return 1;
}

void TbsSkinButton::Paint() {
  gdi::DeviceContext* dc = Canvas().Handle();
  // Nothing is drawn without a device context or on an empty client area.
  if (dc == nullptr || Width() < 1 || Height() < 1) return;
  LookupSkinRecord();
  // The blended frame is drawn only strictly between the ends and while enabled; at 0 or 1 the
  // ordinary paint already shows the normal or the hot look.
  if (CanDrawSkin() && Morphing() && morphFactor_ > 0 && morphFactor_ < 1 && Enabled()) {
    DrawMorphFrame(*dc);
  } else {
    PaintOffscreen(*dc);
  }
  // The cue goes on top of either image, straight onto the target.
  if (FocusedAndCanFocus() && Enabled()) DrawFocusCue(*dc);
}

// The keyboard focus: a dotted rectangle just inside the face (the skin's client rectangle),
// in the colour of the focused look's text.
void TbsSkinButton::DrawFocusCue(gdi::DeviceContext& dc) {
  const bool skinned = CanDrawSkin() && record_;
  // Unskinned, a 75 by 25 button gives the face {3,3,72,22}; clipping to {1,1,74,24} leaves it 69
  // by 19, and anything under 3 pixels either way gets no cue.
  const Rect face = skinned ? CurClientRect() : Rect{3, 3, Width() - 3, Height() - 3};
  const Rect r = face.intersection(Rect{1, 1, Width() - 1, Height() - 1});
  if (r.width() < 3 || r.height() < 3) return;
  const gdi::Color colour = skinned ? ButtonTextColor(*record_, {.hot = true, .pressed = ShowsDown()})
                                    : classlib::ColorToRGB(DefaultFont().Color());
  gdi::drawDottedFrame(dc, r, colour);
}

// Called by Paint only while Morphing holds, so record_ is set. A factor of 0.4, two ticks out of
// normal, mixes in 40 % of the active look.
void TbsSkinButton::DrawMorphFrame(gdi::DeviceContext& dc) {
  // Both looks in full, blended by the record's morph kind: the normal one is the source.
  gdi::Bitmap normal(Width(), Height()), active(Width(), Height());
  gdi::DeviceContext normalDc(normal), activeDc(active);
  const TbsDataSkinButtonControl& look = *record_;  // morphing is the record's
  DrawSkinnedFace(normalDc, look, LookState{});
  DrawSkinnedFace(activeDc, look, LookState{.hot = true});
  TbsEffectBmp frame(normal);
  frame.MorphWith(look.morphkind, TbsEffectBmp(active), morphFactor_);
  frame.DrawAt(dc, 0, 0);
}

LookState TbsSkinButton::State() const {
  return {.hot = Hot(), .pressed = ShowsDown(), .focused = FocusedAndCanFocus(), .disabled = !Enabled()};
}

void TbsSkinButton::DrawSkinImage(gdi::DeviceContext& dc) {
  if (!record_) {
    TbsSkinCustomControl::DrawSkinImage(dc);
    return;
  }
  const TbsDataSkinButtonControl& look = *record_;
  LookState state = State();
  // A finished morph shows the hot look however the pointer lies.
  if (look.morphing && morphFactor_ == 1) state.hot = true;
  // A disabled image of its own is the whole look of a disabled button.
  if (state.disabled && !IsEmptyRect(look.disabledskinrect)) state.hot = state.pressed = false;
  DrawSkinnedFace(dc, look, state);
}

void TbsSkinButton::DrawSkinnedFace(gdi::DeviceContext& dc, const TbsDataSkinButtonControl& look,
                                    LookState state) {
  // The record's font is used only with UseSkinFont; otherwise the default font is (SkinFontSpec).
  dc.setFont(gdi::Font(SkinFontSpec(look.fontname, look.fontheight, look.fontstyle)));
  // The face fills the whole client area, while glyph and caption are laid out in the skin's
  // current client rectangle.
  DrawButtonLook(dc, look, LookPicture(), ClientRect(), state);
  // The caption is drawn down while the button shows down, and in its active glyph while it
  // shows down or hot.
  const bool active = state.pressed || state.hot;
  DrawGlyphAndText(dc, CurClientRect(), margin_, state.pressed, GlyphIndex(state.pressed, active), numGlyphs_,
                   glyph_.Picture(), Caption(), layout_, spacing_);
}

// The unskinned glyph follows Down and Lit rather than the state's pressed and hot, so focus alone
// does not pick the active glyph.
void TbsSkinButton::DrawDefaultImage(gdi::DeviceContext& dc) {
  const Rect r{0, 0, Width(), Height()};
  const LookState state = State();
  dc.setFont(gdi::Font(DefaultFontSpec()));
  dc.setTextColor(classlib::ColorToRGB(DefaultFont().Color()));
  DrawButtonLook(dc, r, state);
  DrawGlyphAndText(dc, r, margin_, state.pressed, GlyphIndex(Down(), Lit()), numGlyphs_,
                   glyph_.Picture(), Caption(), layout_, spacing_);
}

// ---- morphing and repeating ----

// The timers are made once and only switched on and off afterwards: a tick may stop its own
// timer, which must outlive the call.
classlib::TTimer& TbsSkinButton::TimerFor(TimerPtr& timer, void (TbsSkinButton::*tick)()) {
  if (!timer) {
    // No owner: the member pointer alone keeps the timer.
    timer = classlib::MakeComponent<classlib::TTimer>(nullptr);
    // Made disabled; StartMorph and StartRepeat set the interval and switch it on.
    timer->SetEnabled(false);
    timer->SetOnTimer([this, tick](classlib::TObject*) { (this->*tick)(); });
  }
  return *timer;
}

void TbsSkinButton::StartMorph() {
  // Without morphing or a record the look changes at once, so a repaint is enough.
  if (Morphing() && SkinIndex() != -1) {
    classlib::TTimer& timer = TimerFor(morphTimer_, &TbsSkinButton::MorphTick);
    // A running blend is not restarted; MorphTick reads Hot on each tick and turns round by
    // itself.
    if (!timer.Enabled()) {
      timer.SetInterval(kMorphInterval);
      timer.SetEnabled(true);
    }
    return;
  }
  Invalidate();
}

void TbsSkinButton::StopMorph() {
  if (morphTimer_) morphTimer_->SetEnabled(false);
}

void TbsSkinButton::MorphTick() {
  const bool hot = Hot();
  // If the record or its morphing went away mid-blend, the factor jumps to its end.
  if (SkinIndex() == -1 || !Morphing()) {
    morphFactor_ = hot ? 1 : 0;
    StopMorph();
    return;
  }
  if (hot && morphFactor_ < 1) {
    morphFactor_ += kMorphStep;
  } else if (!hot && morphFactor_ > 0) {
    morphFactor_ -= kMorphStep;
  } else {
    // From 0 while hot the factor goes 0.2, 0.4, 0.6, 0.8, 1; the next tick lands here and stops
    // the timer.
    morphFactor_ = hot ? 1 : 0;
    StopMorph();
  }
  // Steps of 0.2 do not add up exactly: a factor within rounding of an end is that end.
  if (morphFactor_ > 1 - 1e-9) morphFactor_ = 1;
  if (morphFactor_ < 1e-9) morphFactor_ = 0;
  Invalidate();
}

void TbsSkinButton::StartRepeat() {
  classlib::TTimer& timer = TimerFor(repeatTimer_, &TbsSkinButton::RepeatTick);
  // Switching off first restarts the count, so the first repeat comes a full interval after the
  // press; an interval of 0 or below becomes 1 ms.
  timer.SetEnabled(false);
  timer.SetInterval(unsigned(repeatInterval_ > 0 ? repeatInterval_ : 1));
  timer.SetEnabled(true);
}

void TbsSkinButton::StopRepeat() {
  if (repeatTimer_) repeatTimer_->SetEnabled(false);
}

void TbsSkinButton::RepeatTick() {
  // Every tick clicks for as long as the timer runs.
  ButtonClick();
}

// ---- mouse ----

bool TbsSkinButton::HoverChangesLook() const {
  const bool grouped = groupIndex_ != 0;
  // A grouped button reacts to hover only while up. An ungrouped one reacts when unfocused or
  // down: a focusable, focused, up button is already hot through its focus.
  return (grouped && !Down()) || (!grouped && (!Focused() || Down()));
}

void TbsSkinButton::MouseEntered() {
  if (HoverChangesLook()) {
    // A down button gets the full hot look at once; an up one blends in.
    if (Down()) {
      if (Morphing()) morphFactor_ = 1;
      Invalidate();
    } else {
      StartMorph();
    }
  }
  // A held, ungrouped repeat button resumes repeating when dragged back over it.
  if (Down() && repeatMode_ && groupIndex_ == 0) StartRepeat();
}

void TbsSkinButton::MouseLeft() {
  // The active default button stays hot while the focus is elsewhere.
  defaultLit_ = canFocused_ && default_ && isDefaultActive_ && !Focused();
  if (HoverChangesLook()) StartMorph();
  // Repeating pauses while a held button is dragged off.
  if (Down() && repeatMode_ && RepeatRunning() && groupIndex_ == 0) StopRepeat();
}

void TbsSkinButton::MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) {
  TbsSkinCustomControl::MouseDown(button, shift, x, y);
  if (button != classlib::mbLeft) return;
  // An up button goes down; an ungrouped repeat button then starts repeating, and a grouped one
  // clicks at once. An already-down grouped button may only click on release, and only with
  // AllowAllUp.
  const bool wasDown = Down();
  input_.Press();
  if (!wasDown) {
    SetDown(true);
    if (repeatMode_ && groupIndex_ == 0) {
      StartRepeat();
    } else if (groupIndex_ != 0) {
      ButtonClick();
    }
    clickOnRelease_ = false;
  } else if (groupIndex_ != 0) {
    clickOnRelease_ = true;
  }
}

void TbsSkinButton::MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) {
  if (button == classlib::mbLeft) {
    if (groupIndex_ == 0) {
      const bool click = input_.Release();  // up in any case; a click only over the button
      // Any release ends repeating.
      StopRepeat();
      if (click) {
        SetDown(false);
        ButtonClick();
      }
    } else {
      // Whether the pointer is over is read before the press ends.
      const bool over = Lit();
      input_.EndPress();
      // A sticky button goes up only with AllowAllUp, when it was already down at the press and is
      // released over it.
      if (Down() && allowAllUp_ && clickOnRelease_ && over) {
        SetDown(false);
        ButtonClick();
      }
    }
  }
  // ButtonClick above may hide the button or destroy its window; the base class sees the release
  // only while both remain.
  if (HandleAllocated() && Visible()) TbsSkinCustomControl::MouseUp(button, shift, x, y);
}

void TbsSkinButton::MouseMove(classlib::TShiftState shift, int x, int y) {
  TbsSkinCustomControl::MouseMove(shift, x, y);
  // While the mouse holds the button, dragging off and back shows it up and down again.
  const bool inside = ClientRect().contains({x, y});
  // Only when the input reports a crossing during a press does the button run its enter or leave
  // handling again.
  if (!input_.Drag(inside)) return;
  if (inside) {
    MouseEntered();
  } else {
    MouseLeft();
  }
}

// ---- keyboard and focus ----

void TbsSkinButton::KeyDown(std::uint16_t& key, classlib::TShiftState shift) {
  TbsSkinCustomControl::KeyDown(key, shift);
  if (!canFocused_ || key == 0) return;
  // A key set to 0 is taken and goes no further. On a press the button goes down and, in repeat
  // mode, clicks once at once; a click result clicks without going down.
  switch (input_.KeyDown(key)) {
    case classlib::TPushButtonInput::KeyResult::Pressed:
      SetDown(true);
      if (repeatMode_) ButtonClick();
      key = 0;
      break;
    case classlib::TPushButtonInput::KeyResult::Click:
      ButtonClick();
      key = 0;
      break;
    default:
      break;
  }
}

void TbsSkinButton::KeyUp(std::uint16_t& key, classlib::TShiftState shift) {
  TbsSkinCustomControl::KeyUp(key, shift);
  if (!canFocused_ || key == 0) return;
  // The button goes up before it clicks, so OnClick sees it up.
  if (input_.KeyUp(key) == classlib::TPushButtonInput::KeyResult::Click) {
    SetDown(false);
    ButtonClick();
    key = 0;
  }
}

bool TbsSkinButton::DialogKey(std::uint16_t key) {
  const bool shiftHeld = classlib::KeyboardShiftState().Contains(classlib::ssShift);
  // Return clicks the active default button while enabled; Escape clicks a cancel button that can
  // take the focus, unless Shift is held. True makes WndProc mark the key handled.
  if ((key == user::VK_RETURN && isDefaultActive_ && Enabled()) ||
      (key == user::VK_ESCAPE && cancel_ && canFocused_ && !shiftHeld && CanFocus())) {
    ButtonClick();
    return true;
  }
  return false;
}

// The focus cue is drawn (or taken away) at once; a blend into the hot look follows in steps.
void TbsSkinButton::DoEnter() {
  TbsSkinCustomControl::DoEnter();
  if (!canFocused_) return;
  Invalidate();
  StartMorph();
}

void TbsSkinButton::DoExit() {
  TbsSkinCustomControl::DoExit();
  // Leaving the focus ends repeating, and a held ungrouped button goes up without clicking.
  StopRepeat();
  if (groupIndex_ == 0 && Down()) input_.Cancel();  // up without a repaint of its own
  if (!canFocused_) return;
  Invalidate();
  StartMorph();
}

void TbsSkinButton::FocusMoved(classlib::TWinControl* focused) {
  auto* button = dynamic_cast<TbsSkinButton*>(focused);
  // Focus on a button makes only that button the active default; focus on any other control, or
  // none, leaves it to each button's Default flag.
  isDefaultActive_ = button != nullptr ? button == this : default_;
  if (!canFocused_ || !default_) return;
  // For a Default button: another button taking the focus unlights it, while the focus going to a
  // control that is no button lights it at the full hot look.
  if (button != nullptr && button != this && Lit()) {
    defaultLit_ = false;
    StartMorph();
  } else if (button == nullptr && !Lit()) {
    if (Morphing()) morphFactor_ = 1;
    defaultLit_ = true;
    StartMorph();
  }
}

void TbsSkinButton::WndProc(TMessage& message) {
  switch (message.Msg) {
    case user::WM_LBUTTONDOWN:
    case user::WM_LBUTTONDBLCLK:
      // A press first takes the focus; a button that cannot get it ignores the press.
      if (!FocusBeforePress(canFocused_)) return;
      break;
    case user::WM_ERASEBKGND:
      // Paints on erase when the message brings a DC outside a paint message.
      if (PaintOnErase(message)) return;
      break;
    case classlib::CM_ENABLEDCHANGED:
      // Enabling or disabling drops any blend and the default lighting.
      StopMorph();
      morphFactor_ = 0;
      defaultLit_ = false;
      break;
    case classlib::CM_FOCUSCHANGED:
      // The newly focused control comes in LParam; the message is handled here and never reaches
      // the base class.
      FocusMoved(reinterpret_cast<classlib::TWinControl*>(message.LParam));
      return;
    case classlib::CM_DIALOGCHAR:
      // Its caption's accelerator takes the focus and clicks.
      if (canFocused_ && CanFocus() &&
          classlib::GetHotkey(Caption()) == std::string(1, char(message.WParam))) {
        SetFocus();
        ButtonClick();
        message.Result = 1;
        return;
      }
      break;
    case classlib::CM_DIALOGKEY:
      if (DialogKey(std::uint16_t(message.WParam))) {
        message.Result = 1;
        return;
      }
      break;
    default:
      break;
  }
  TbsSkinCustomControl::WndProc(message);
}

}  // namespace skin
