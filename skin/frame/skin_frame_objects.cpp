// The frame's side of its objects: making them from the skin, which caption buttons exist,
// hints, placing them for the window's size (where they go is frame_object_layout.cpp), the
// hot object, mouse routing, blending and animation ticks, and the caption's active look.
#include <optional>
#include <vector>

#include "platform/classlib/menus.h"
#include "platform/user/api.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_data.h"
#include "skin/frame/frame_object_layout.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/skin_frame.h"
#include "skin/frame/skin_hint.h"
#include "skin/menus/skin_popup_menu.h"

namespace skin {

namespace {

// The command of a standard button or an animation; nullopt for other objects.
std::optional<TbsSkinCommand> CommandOf(const TbsActiveSkinObject& object) {
  if (const auto* button = dynamic_cast<const TbsSkinStdButtonObject*>(&object)) return button->ButtonCommand;
  if (const auto* animation = dynamic_cast<const TbsSkinAnimateObject*>(&object)) return animation->ButtonCommand;
  return std::nullopt;
}

}  // namespace

void TbsSkinFrame::CreateFrameObjects() {
  FrameObjects.clear();
  HotObject = PrevHotObject = CapturedObject = -1;
  if (skinData_ == nullptr) return;
  for (const auto& record : skinData_->SkinObjects) {
    const TbsDataSkinObject* r = record.get();
    if (dynamic_cast<const TbsDataSkinMenuItem*>(r) != nullptr || dynamic_cast<const TbsDataSkinMainMenuItem*>(r) != nullptr ||
        dynamic_cast<const TbsDataSkinMainMenuBarButton*>(r) != nullptr) {
      continue;
    }
    std::unique_ptr<TbsActiveSkinObject> object;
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
    if (object) FrameObjects.push_back(std::move(object));
  }
}

void TbsSkinFrame::CreateDefaultButtons() {
  FrameObjects.clear();
  HotObject = PrevHotObject = CapturedObject = -1;
  const std::pair<const char*, TbsSkinCommand> buttons[] = {{"closebutton", cmClose},     {"maxbutton", cmMaximize},
                                                            {"minbutton", cmMinimize},    {"rollupbutton", cmRollUp},
                                                            {"sysmenubutton", cmSysMenu}, {"traybutton", cmMinimizeToTray}};
  for (const auto& [name, command] : buttons) {
    FrameObjects.push_back(std::make_unique<TbsSkinStdButtonObject>(*this, name, command));
  }
  ApplyBorderIcons();
}

void TbsSkinFrame::ApplyBorderIcons() {
  for (auto& object : FrameObjects) {
    const std::optional<TbsSkinCommand> command = CommandOf(*object);
    if (!command) continue;
    auto* animation = dynamic_cast<TbsSkinAnimateObject*>(object.get());
    if (animation != nullptr && !animation->ButtonLike && !hideCaptionButtons_) continue;
    bool hide = hideCaptionButtons_;
    if (!hide) {
      switch (*command) {
        case cmDefault: {
          bool visible = false;
          if (OnActivateCustomObject) OnActivateCustomObject(object->IDName, visible);
          object->IsVisible = visible;
          break;
        }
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
  for (auto& object : FrameObjects) {
    const std::optional<TbsSkinCommand> command = CommandOf(*object);
    if (!command) continue;
    for (const auto& [which, text] : texts) {
      if (which != *command) continue;
      object->HintText = strings != nullptr ? strings->LookupString(text.first) : text.second;
    }
  }
}

void TbsSkinFrame::LayoutFrameObjects() {
  if (!skinned_) return;
  std::vector<FrameObjectSlot> slots;
  slots.reserve(FrameObjects.size());
  for (const auto& object : FrameObjects) {
    const bool caption = dynamic_cast<const TbsSkinCaptionObject*>(object.get()) != nullptr;
    slots.push_back({object->SkinRect, object->SkinRectInAPicture, CommandOf(*object), object->IsVisible, caption,
                     object->ObjectRect});
  }
  const std::optional<gdi::Size> icon = showIcon_ ? std::optional(SmallIconSize()) : std::nullopt;
  const std::vector<gdi::Rect> rects = FrameObjectRects(skinInfo_, geometry_, slots, icon);
  for (std::size_t i = 0; i < rects.size(); ++i) FrameObjects[i]->ObjectRect = rects[i];
}

std::vector<gdi::Rect> TbsSkinFrame::CaptionRects() const {
  std::vector<gdi::Rect> rects;
  for (const auto& object : FrameObjects) {
    if (dynamic_cast<const TbsSkinCaptionObject*>(object.get()) != nullptr) rects.push_back(object->ObjectRect);
  }
  return rects;
}

int TbsSkinFrame::IndexOf(const TbsActiveSkinObject& object) const {
  for (std::size_t i = 0; i < FrameObjects.size(); ++i) {
    if (FrameObjects[i].get() == &object) return int(i);
  }
  return -1;
}

void TbsSkinFrame::DrawObjectOf(const TbsActiveSkinObject& object) { DrawObject(IndexOf(object)); }

void TbsSkinFrame::RunCommand(TbsSkinCommand command) {
  switch (command) {
    case cmClose: commands_->Close(); break;
    case cmMaximize: commands_->ToggleMaximize(); break;
    case cmMinimize:
      if (AlwaysMinimizeToTray) {
        commands_->HideInTray();
      } else {
        commands_->ToggleMinimize();
      }
      break;
    case cmRollUp: commands_->ToggleRollUp(); break;
    case cmMinimizeToTray: commands_->HideInTray(); break;
    case cmSysMenu:
    case cmDefault: break;
  }
}

void TbsSkinFrame::TrackObjectMenu(TbsActiveSkinObject& object, classlib::TMenuItem* items, bool upward) {
  if (items == nullptr || items->Count() == 0 || !ownerForm_->HandleAllocated()) return;
  const gdi::Rect window = user::GetWindowRect(ownerForm_->WindowHandle());
  const gdi::Rect anchor = object.ObjectRect.offsetBy(window.left, window.top);
  // Items of a skinned popup menu drop down as that menu: its OnPopup fires and its own skin
  // (the frame's menus skin when it has none) draws them.
  TbsSkinData* data = HostMenusSkinData();
  if (auto* popup = dynamic_cast<TbsSkinPopupMenu*>(items->GetParentMenu())) {
    if (popup->OnPopup) popup->OnPopup(popup);
    if (popup->SkinData() == nullptr) popup->SetSkinData(data);
    data = popup->SkinData();
  }
  if (SkinMenu().Showing()) MenuClosed();
  MenuOpened();
  SkinMenu().ShowMenu(nullptr, data, upward, items, anchor, 0);
}

void TbsSkinFrame::StartAnimationTimer() {
  if (!animationTimer_->Enabled()) animationTimer_->SetEnabled(true);
}

// ---- hot object and mouse routing --------------------------------------------------------------

void TbsSkinFrame::TestHotObject(gdi::Point p, bool inFrame) {
  if (FrameObjects.empty() || !IsFormActive()) return;
  PrevHotObject = HotObject;
  int candidate = -1;
  for (std::size_t i = 0; i < FrameObjects.size(); ++i) {
    const TbsActiveSkinObject& o = *FrameObjects[i];
    if (o.IsEnabled && o.IsVisible && o.ObjectRect.contains(p)) {
      candidate = int(i);
      break;
    }
  }
  HotObject = candidate != -1 && inFrame ? candidate : -1;
  if (CapturedObject != -1 && HotObject != CapturedObject) HotObject = -1;
  if (HotObject >= int(FrameObjects.size())) HotObject = -1;
  if (HotObject == PrevHotObject) return;
  const bool hints = ShowObjectHint && skinHint_ != nullptr;
  if (PrevHotObject >= 0 && PrevHotObject < int(FrameObjects.size())) {
    TbsActiveSkinObject& previous = *FrameObjects[std::size_t(PrevHotObject)];
    if (previous.IsEnabled && previous.IsVisible) {
      previous.MouseLeave();
      if (hints) skinHint_->HideHint();
    }
  }
  if (HotObject >= 0) {
    TbsActiveSkinObject& hot = *FrameObjects[std::size_t(HotObject)];
    if (hot.IsEnabled && hot.IsVisible) {
      hot.MouseEnter();
      if (hints && !hot.HintText.empty()) skinHint_->ActivateHint(hot.HintText);
    }
  }
}

void TbsSkinFrame::ObjectMouseDown(classlib::TMouseButton button, gdi::Point p) {
  if (HotObject < 0 || HotObject >= int(FrameObjects.size())) return;
  TbsActiveSkinObject& hot = *FrameObjects[std::size_t(HotObject)];
  if (dynamic_cast<TbsSkinCaptionObject*>(&hot) == nullptr && ownerForm_->HandleAllocated()) {
    user::SetCapture(ownerForm_->WindowHandle());
  }
  CapturedObject = HotObject;
  hot.MouseDown(p.x, p.y, button);
}

void TbsSkinFrame::ObjectMouseUp(classlib::TMouseButton button, gdi::Point p) {
  if (CapturedObject < 0 || CapturedObject >= int(FrameObjects.size())) return;
  TbsActiveSkinObject& captured = *FrameObjects[std::size_t(CapturedObject)];
  if (dynamic_cast<TbsSkinCaptionObject*>(&captured) == nullptr) user::ReleaseCapture();
  // Cleared first: the release may close the window and free the frame.
  CapturedObject = -1;
  captured.MouseUp(p.x, p.y, button);
}

void TbsSkinFrame::ObjectMouseMove(gdi::Point p) {
  const int index = CapturedObject != -1 ? CapturedObject : HotObject;
  if (index >= 0 && index < int(FrameObjects.size())) FrameObjects[std::size_t(index)]->MouseMove(p.x, p.y);
}

void TbsSkinFrame::ObjectDblClick() {
  if (HotObject >= 0 && HotObject < int(FrameObjects.size())) FrameObjects[std::size_t(HotObject)]->DblClick();
}

void TbsSkinFrame::ResetObjects() {
  for (auto& object : FrameObjects) {
    if (auto* animation = dynamic_cast<TbsSkinAnimateObject*>(object.get())) {
      animation->IsHovered = false;
      animation->IsActive = false;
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
  for (auto& object : FrameObjects) {
    auto* caption = dynamic_cast<TbsSkinCaptionObject*>(object.get());
    if (caption == nullptr || caption->IsActive == active) continue;
    caption->IsActive = active;
    if (redraw) {
      SendNcPaint();
      if (caption->Morphing && !blendTimer_->Enabled()) blendTimer_->SetEnabled(true);
    } else if (caption->Morphing) {
      caption->MorphFactor = active ? 1 : 0;
    }
    break;
  }
  if (active) {
    if (OnActivate) OnActivate(this);
  } else if (OnDeActivate) {
    OnDeActivate(this);
  }
}

void TbsSkinFrame::BlendStep() {
  bool stepped = false;
  for (std::size_t i = 0; i < FrameObjects.size(); ++i) {
    TbsActiveSkinObject& o = *FrameObjects[i];
    if (!o.Morphing || !o.CanMorph()) continue;
    o.SetMorphFactor(o.IsActive ? o.MorphFactor + 0.2 : o.MorphFactor - 0.2);
    DrawObject(int(i));
    stepped = true;
  }
  if (!stepped) blendTimer_->SetEnabled(false);
}

void TbsSkinFrame::AnimationStep() {
  bool running = false;
  for (std::size_t i = 0; i < FrameObjects.size(); ++i) {
    auto* animation = dynamic_cast<TbsSkinAnimateObject*>(FrameObjects[i].get());
    if (animation == nullptr || !animation->IsActive) continue;
    running = true;
    if (animation->Tick()) DrawObject(int(i));
  }
  if (!running) animationTimer_->SetEnabled(false);
}

}  // namespace skin
