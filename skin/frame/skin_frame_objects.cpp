// The frame's side of its objects: making them from the skin, which caption buttons exist,
// hints, placing them for the window's size (where they go is frame_object_layout.cpp), the
// hot object, mouse routing, blending and animation ticks, and the caption's active look.
#include <optional>
#include <vector>

#include "platform/classlib/menus.h"
#include "platform/user/api.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_data.h"
#include "skin/frame/frame_icon.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_object_layout.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/skin_frame.h"
#include "skin/frame/skin_hint.h"
#include "skin/menus/skin_popup_menu.h"

namespace skin {

namespace {

// The command of a standard button or an animation; nullopt for other objects.
std::optional<TbsSkinCommand> CommandOf(const TbsActiveSkinObject& object) {
  // A standard button is tested before an animation. Objects of any other type return nullopt and
  // are skipped by the callers that need a command.
  if (const auto* button = dynamic_cast<const TbsSkinStdButtonObject*>(&object)) return button->ButtonCommand;
  if (const auto* animation = dynamic_cast<const TbsSkinAnimateObject*>(&object)) return animation->ButtonCommand;
  return std::nullopt;
}

}  // namespace

void TbsSkinFrame::CreateFrameObjects() {
  state_->FrameObjects.clear();
  state_->ForgetHotObject();
  if (skinData_ == nullptr) return;
  // Objects are made in the skin's record order, and that order is what the hot, captured and
  // previous indices point into.
  for (const auto& record : skinData_->SkinObjects) {
    const TbsDataSkinObject* r = record.get();
    // Menu item and menu bar records belong to the menus, not the frame, and make no frame object.
    if (dynamic_cast<const TbsDataSkinMenuItem*>(r) != nullptr || dynamic_cast<const TbsDataSkinMainMenuItem*>(r) != nullptr ||
        dynamic_cast<const TbsDataSkinMainMenuBarButton*>(r) != nullptr) {
      continue;
    }
    std::unique_ptr<TbsActiveSkinObject> object;
    // The first matching type decides which object is made. A record of none of these types makes
    // nothing.
    if (const auto* std = dynamic_cast<const TbsDataSkinStdButton*>(r)) {
      object = std::make_unique<TbsSkinStdButtonObject>(*this, std);
    } else if (const auto* button = dynamic_cast<const TbsDataSkinButton*>(r)) {
      object = std::make_unique<TbsSkinButtonObject>(*this, button);
    } else if (const auto* caption = dynamic_cast<const TbsDataSkinCaption*>(r)) {
      object = std::make_unique<TbsSkinCaptionObject>(*this, caption);
    } else if (const auto* animation = dynamic_cast<const TbsDataSkinAnimate*>(r)) {
      object = std::make_unique<TbsSkinAnimateObject>(*this, animation);
    } else if (dynamic_cast<const TbsDataUserObject*>(r) != nullptr) {
      object = std::make_unique<TbsUserObject>(*this, r);
    }
    if (object) state_->FrameObjects.push_back(std::move(object));
  }
}

void TbsSkinFrame::CreateDefaultButtons() {
  state_->FrameObjects.clear();
  state_->ForgetHotObject();
  // The default buttons are found by these names and fixed commands when no skin supplies objects.
  const std::pair<const char*, TbsSkinCommand> buttons[] = {{"closebutton", cmClose},     {"maxbutton", cmMaximize},
                                                            {"minbutton", cmMinimize},    {"rollupbutton", cmRollUp},
                                                            {"sysmenubutton", cmSysMenu}, {"traybutton", cmMinimizeToTray}};
  for (const auto& [name, command] : buttons) {
    state_->FrameObjects.push_back(std::make_unique<TbsSkinStdButtonObject>(*this, name, command));
  }
  ApplyBorderIcons();
}

void TbsSkinFrame::ApplyBorderIcons() {
  for (auto& object : state_->FrameObjects) {
    const std::optional<TbsSkinCommand> command = CommandOf(*object);
    if (!command) continue;
    auto* animation = dynamic_cast<TbsSkinAnimateObject*>(object.get());
    // An animation that is not button-like keeps its state unless all caption buttons are hidden.
    if (animation != nullptr && !animation->ButtonLike && !hideCaptionButtons_) continue;
    bool hide = hideCaptionButtons_;
    if (!hide) {
      switch (*command) {
        case cmDefault: {
          bool visible = false;
          // A custom object is visible only if the handler says so. With no handler it stays
          // invisible, and its enabled flag is left as it is.
          if (OnActivateCustomObject) OnActivateCustomObject(object->IDName, visible);
          object->IsVisible = visible;
          break;
        }
        // Without biMinimizeToTray, for example, the tray button is hidden below. cmClose is never
        // hidden by the border icons, only by hideCaptionButtons_.
        case cmMinimizeToTray: hide = !borderIcons_.Contains(biMinimizeToTray); break;
        case cmRollUp: hide = !borderIcons_.Contains(biRollUp); break;
        case cmMaximize: hide = !borderIcons_.Contains(biMaximize); break;
        case cmMinimize: hide = !borderIcons_.Contains(biMinimize); break;
        case cmSysMenu: hide = !borderIcons_.Contains(biSystemMenu); break;
        case cmClose: break;
      }
    }
    if (hide) {
      // An image that is part of the frame picture stays drawn (disabled); one in its own
      // picture is no longer drawn or hit.
      object->IsEnabled = false;
      object->IsVisible = !object->SkinRectInAPicture;
    }
  }
  UpdateObjectHints();
}

void TbsSkinFrame::UpdateObjectHints() {
  // Hints are set only when default hints are enabled and a skin is present, so custom hint texts
  // are otherwise left alone.
  if (!UseDefaultObjectHint || skinData_ == nullptr) return;
  static const std::pair<TbsSkinCommand, std::pair<const char*, const char*>> texts[] = {
      {cmClose, {"CLOSEBUTTON_HINT", "关闭"}},
      {cmMaximize, {"MAXBUTTON_HINT", "最大化"}},
      {cmMinimize, {"MINBUTTON_HINT", "最小化"}},
      {cmSysMenu, {"MENUBUTTON_HINT", "系统菜单"}},
      {cmRollUp, {"ROLLUPBUTTON_HINT", "向上卷拢"}},
      {cmMinimizeToTray, {"TRAYBUTTON_HINT", "最小化到图标"}},
  };
  const TbsResourceStrData* strings = skinData_->ResourceStrData();
  for (auto& object : state_->FrameObjects) {
    const std::optional<TbsSkinCommand> command = CommandOf(*object);
    if (!command) continue;
    for (const auto& [which, text] : texts) {
      if (which != *command) continue;
      // The skin's string table supplies the text for the key when it has one. Otherwise the
      // built-in text is used. Objects with cmDefault have no entry and keep their hint.
      object->HintText = strings != nullptr ? strings->LookupString(text.first) : text.second;
    }
  }
}

void TbsSkinFrame::LayoutFrameObjects() {
  if (!skinned_) return;
  std::vector<FrameObjectSlot> slots;
  // One slot per object in list order, so rects[i] maps back to FrameObjects[i].
  slots.reserve(state_->FrameObjects.size());
  for (const auto& object : state_->FrameObjects) {
    const bool caption = dynamic_cast<const TbsSkinCaptionObject*>(object.get()) != nullptr;
    slots.push_back({object->SkinRect, object->SkinRectInAPicture, CommandOf(*object), object->IsVisible, caption,
                     object->ObjectRect});
  }
  // An icon size is passed only when the icon is shown, so the layout reserves room for it only
  // then.
  const std::optional<gdi::Size> icon = showIcon_ ? std::optional(SmallIconSize()) : std::nullopt;
  const std::vector<gdi::Rect> rects = FrameObjectRects(skinInfo_, geometry_, slots, icon);
  for (std::size_t i = 0; i < rects.size(); ++i) state_->FrameObjects[i]->ObjectRect = rects[i];
}

std::vector<gdi::Rect> TbsSkinFrame::CaptionRects() const {
  std::vector<gdi::Rect> rects;
  for (const auto& object : state_->FrameObjects) {
    if (dynamic_cast<const TbsSkinCaptionObject*>(object.get()) != nullptr) rects.push_back(object->ObjectRect);
  }
  return rects;
}

// Objects are matched by address. An object not in the list gives -1, which DrawObjectOf then
// passes to DrawObject.
int TbsSkinFrame::IndexOf(const TbsActiveSkinObject& object) const {
  for (std::size_t i = 0; i < state_->FrameObjects.size(); ++i) {
    if (state_->FrameObjects[i].get() == &object) return int(i);
  }
  return -1;
}

void TbsSkinFrame::DrawObjectOf(const TbsActiveSkinObject& object) { DrawObject(IndexOf(object)); }

void TbsSkinFrame::RunCommand(TbsSkinCommand command) {
  switch (command) {
    case cmClose: commands_->Close(); break;
    case cmMaximize: commands_->ToggleMaximize(); break;
    case cmMinimize:
      // With AlwaysMinimizeToTray set, the minimize button hides the window in the tray instead of
      // minimising it.
      if (AlwaysMinimizeToTray) {
        commands_->HideInTray();
      } else {
        commands_->ToggleMinimize();
      }
      break;
    case cmRollUp: commands_->ToggleRollUp(); break;
    case cmMinimizeToTray: commands_->HideInTray(); break;
    case cmSysMenu:
    // The system menu and custom commands do nothing here.
    case cmDefault: break;
  }
}

void TbsSkinFrame::TrackObjectMenu(TbsActiveSkinObject& object, classlib::TMenuItem* items, bool upward) {
  // Nothing opens without items or a window.
  if (items == nullptr || items->Count() == 0 || !ownerForm_->HandleAllocated()) return;
  const gdi::Rect window = user::GetWindowRect(ownerForm_->WindowHandle());
  // The object's rectangle is in window coordinates and is shifted by the window's screen origin.
  // An object at (10, 5) in a window at (200, 100) anchors at (210, 105).
  const gdi::Rect anchor = object.ObjectRect.offsetBy(window.left, window.top);
  // Items of a skinned popup menu drop down as that menu: its OnPopup fires and its own skin
  // (the frame's menus skin when it has none) draws them.
  TbsSkinData* data = HostMenusSkinData();
  if (auto* popup = dynamic_cast<TbsSkinPopupMenu*>(items->GetParentMenu())) {
    if (popup->OnPopup) popup->OnPopup(popup);
    // A skinned popup without its own skin is given the frame's menus skin permanently, not just
    // for this showing.
    if (popup->SkinData() == nullptr) popup->SetSkinData(data);
    data = popup->SkinData();
  }
  // A menu already showing is closed first, and the state is then marked open before the new menu
  // appears.
  if (SkinMenu().Showing()) MenuClosed();
  MenuOpened();
  SkinMenu().ShowMenu(nullptr, data, upward, items, anchor, 0);
}

void TbsSkinFrame::StartAnimationTimer() {
  if (!state_->AnimationTimer->Enabled()) state_->AnimationTimer->SetEnabled(true);
}

// ---- hot object and mouse routing --------------------------------------------------------------

void TbsSkinFrame::TestHotObject(gdi::Point p, bool inFrame) {
  FrameInternalState& s = *state_;
  // Nothing changes when there are no objects or the form is not active, so the previous hot
  // object stays hot.
  if (s.FrameObjects.empty() || !IsFormActive()) return;
  s.PrevHotObject = s.HotObject;
  int candidate = -1;
  // The first enabled, visible object in list order that contains the point wins.
  for (std::size_t i = 0; i < s.FrameObjects.size(); ++i) {
    const TbsActiveSkinObject& o = *s.FrameObjects[i];
    if (o.IsEnabled && o.IsVisible && o.ObjectRect.contains(p)) {
      candidate = int(i);
      break;
    }
  }
  // With inFrame false, no object can become hot.
  s.HotObject = candidate != -1 && inFrame ? candidate : -1;
  // While an object is captured, only that object can be hot. Sliding off a pressed button makes
  // it not hot until the pointer comes back.
  if (s.CapturedObject != -1 && s.HotObject != s.CapturedObject) s.HotObject = -1;
  if (s.ObjectAt(s.HotObject) == nullptr) s.HotObject = -1;
  // Leave and enter only fire when the hot index changes. Moving from the close button to the
  // maximise button makes close leave and hides its hint, then maximise enters and shows its hint.
  if (s.HotObject == s.PrevHotObject) return;
  const bool hints = ShowObjectHint && skinHint_ != nullptr;
  if (TbsActiveSkinObject* previous = s.ObjectAt(s.PrevHotObject); previous != nullptr) {
    if (previous->IsEnabled && previous->IsVisible) {
      previous->MouseLeave();
      if (hints) skinHint_->HideHint();
    }
  }
  if (TbsActiveSkinObject* hot = s.ObjectAt(s.HotObject); hot != nullptr) {
    if (hot->IsEnabled && hot->IsVisible) {
      hot->MouseEnter();
      // No hint comes up over an open menu.
      if (hints && !s.MenuOpen && !hot->HintText.empty()) skinHint_->ActivateHint(hot->HintText);
    }
  }
}

void TbsSkinFrame::ObjectMouseDown(classlib::TMouseButton button, gdi::Point p) {
  TbsActiveSkinObject* hot = state_->ObjectAt(state_->HotObject);
  if (hot == nullptr) return;
  // Caption objects take no mouse capture. Every other object captures the window so the button-up
  // reaches the frame even off the object.
  if (dynamic_cast<TbsSkinCaptionObject*>(hot) == nullptr && ownerForm_->HandleAllocated()) {
    user::SetCapture(ownerForm_->WindowHandle());
  }
  state_->CapturedObject = state_->HotObject;
  hot->MouseDown(p.x, p.y, button);
}

void TbsSkinFrame::ObjectMouseUp(classlib::TMouseButton button, gdi::Point p) {
  TbsActiveSkinObject* captured = state_->ObjectAt(state_->CapturedObject);
  if (captured == nullptr) return;
  if (dynamic_cast<TbsSkinCaptionObject*>(captured) == nullptr) user::ReleaseCapture();
  // Cleared first: the release may close the window and free the frame.
  state_->CapturedObject = -1;
  captured->MouseUp(p.x, p.y, button);
}

void TbsSkinFrame::ObjectMouseMove(gdi::Point p) {
  // A captured object keeps receiving moves while the pointer is outside it.
  const int index = state_->CapturedObject != -1 ? state_->CapturedObject : state_->HotObject;
  if (TbsActiveSkinObject* object = state_->ObjectAt(index)) object->MouseMove(p.x, p.y);
}

void TbsSkinFrame::ObjectDblClick() {
  if (TbsActiveSkinObject* hot = state_->ObjectAt(state_->HotObject)) hot->DblClick();
}

void TbsSkinFrame::ResetObjects() {
  for (auto& object : state_->FrameObjects) {
    if (auto* animation = dynamic_cast<TbsSkinAnimateObject*>(object.get())) {
      animation->IsHovered = false;
      animation->IsActive = false;
      // Animations go back to their first frame. Captions are skipped so their active look stays,
      // and UpdateCaptionActive manages it.
      animation->CurrentFrame = 1;
    } else if (dynamic_cast<TbsSkinCaptionObject*>(object.get()) == nullptr) {
      object->IsActive = false;
      object->IsHovered = false;
      object->MorphFactor = 0;
    }
  }
}

void TbsSkinFrame::UpdateCaptionActive(bool redraw) {
  const bool active = IsFormActive();
  for (auto& object : state_->FrameObjects) {
    auto* caption = dynamic_cast<TbsSkinCaptionObject*>(object.get());
    // Only the first caption whose state differs is updated, and the loop stops there.
    if (caption == nullptr || caption->IsActive == active) continue;
    caption->IsActive = active;
    // When redrawing, a morphing caption fades through the blend timer. Without a redraw, its
    // factor jumps straight to 1 or 0.
    if (redraw) {
      SendNcPaint();
      if (caption->Morphing && !state_->BlendTimer->Enabled()) state_->BlendTimer->SetEnabled(true);
    } else if (caption->Morphing) {
      caption->MorphFactor = active ? 1 : 0;
    }
    break;
  }
  // OnActivate or OnDeActivate fires on every call, even when no caption changed.
  if (active) {
    if (OnActivate) OnActivate(this);
  } else if (OnDeActivate) {
    OnDeActivate(this);
  }
}

void TbsSkinFrame::BlendStep() {
  bool stepped = false;
  for (std::size_t i = 0; i < state_->FrameObjects.size(); ++i) {
    TbsActiveSkinObject& o = *state_->FrameObjects[i];
    if (!o.Morphing || !o.CanMorph()) continue;
    // Each tick moves the factor by 0.2 toward the active or inactive end, so a full fade from 0
    // to 1 takes five ticks. CanMorph decides when an object stops taking part.
    o.SetMorphFactor(o.IsActive ? o.MorphFactor + 0.2 : o.MorphFactor - 0.2);
    DrawObject(int(i));
    stepped = true;
  }
  // The blend timer stops on the first tick in which no object stepped.
  if (!stepped) state_->BlendTimer->SetEnabled(false);
}

void TbsSkinFrame::AnimationStep() {
  bool running = false;
  for (std::size_t i = 0; i < state_->FrameObjects.size(); ++i) {
    auto* animation = dynamic_cast<TbsSkinAnimateObject*>(state_->FrameObjects[i].get());
    if (animation == nullptr || !animation->IsActive) continue;
    running = true;
    // Tick reports whether the frame changed, and only then is the object redrawn. The timer stops
    // once no animation is active.
    if (animation->Tick()) DrawObject(int(i));
  }
  if (!running) state_->AnimationTimer->SetEnabled(false);
}

}  // namespace skin
