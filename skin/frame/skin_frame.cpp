/*
 * Runs a form's non-client area. The constructor binds to the owning form, routes its window
 * procedure to the frame, and creates the skin menu, the tray menu and three timers. A skin change
 * rebuilds the frame objects, resizes the form to the skin's limits and rebuilds the window
 * region. Painting and hit testing choose the skinned or unskinned path from skinned_, which
 * RefreshSkinnedState sets. frameWidth_ and frameHeight_ hold the size the geometry is computed
 * from, and the poll timer drives hot-object tracking while the form is active.
 */
#include "skin/frame/skin_frame.h"

#include <algorithm>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/menus.h"
#include "platform/user/api.h"
#include "skin/data/platform_helpers.h"
#include "skin/data/skin_data.h"
#include "skin/frame/frame_icon.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/frame_painter.h"
#include "skin/frame/skin_hint.h"

namespace skin {

using classlib::TCustomForm;

namespace {

// The frame's own answers to its objects' commands: the window behaviours of the frame.
class OwnFrameCommands final : public FrameCommands {
 public:
  // Default target of the frame objects' commands. SetCommands can replace it, and a null
  // replacement falls back to this instance.
  explicit OwnFrameCommands(TbsSkinFrame& frame) : frame_(frame) {}
  void Close() override { frame_.OwnerForm().Close(); }
  void ToggleMaximize() override { Toggle(TbsFrameState::Maximized); }
  void ToggleMinimize() override { Toggle(TbsFrameState::Minimized); }
  void ToggleRollUp() override { frame_.SetRollUpState(!frame_.RolledUp()); }
  void HideInTray() override { frame_.HideInTray(); }
  classlib::TMenuItem* SystemMenuItems() override { return frame_.SystemMenuItems(); }

 private:
  // Asking for the state already held goes back to Normal. Example: ToggleMaximize on a maximized
  // frame restores it.
  void Toggle(TbsFrameState state) {
    frame_.SetFrameState(frame_.FrameState() == state ? TbsFrameState::Normal : state);
  }
  TbsSkinFrame& frame_;
};

void SetDefaultFont(classlib::TFont& font, classlib::TColor color) {
  font.SetName("Arial");
  font.SetHeight(14);
  font.SetStyle(classlib::TFontStyles{classlib::fsBold});
  font.SetColor(color);
}

// Any owner that is not a form, null included, throws before the form or any timer is touched.
TCustomForm* RequireForm(classlib::TComponent* owner) {
  auto* form = dynamic_cast<TCustomForm*>(owner);
  if (form == nullptr) throw classlib::EInvalidCast("Invalid class typecast");
  return form;
}

}  // namespace

// Names paired with their ordinal values, built once on the first call and shared by every caller.
const classlib::EnumInfo& SkinBorderIconsInfo() {
  static const classlib::EnumInfo info{
      "TbsBorderIcon",
      {{"biSystemMenu", 0}, {"biMinimize", 1}, {"biMaximize", 2}, {"biRollUp", 3}, {"biMinimizeToTray", 4}}};
  return info;
}

TbsSkinFrame::TbsSkinFrame(classlib::TComponent* owner)
    : classlib::TComponent(owner), state_(std::make_unique<FrameInternalState>()) {
  ownerForm_ = RequireForm(owner);
  // The form's own border icons are emptied; the caption buttons come from the frame's
  // borderIcons_ instead.
  ownerForm_->SetBorderIcons({});
  ownerForm_->SetAutoSize(false);
  ownerForm_->SetAutoScroll(false);
  SetDefaultFont(defCaptionFont_, classlib::clBtnText);
  SetDefaultFont(defInActiveCaptionFont_, classlib::clBtnShadow);
  defMenuItemFont_.SetName("Arial");
  defMenuItemFont_.SetHeight(14);
  ownCommands_ = std::make_unique<OwnFrameCommands>(*this);
  // commands_ points into ownCommands_, which lives as long as the frame.
  commands_ = ownCommands_.get();

  // Each timer starts disabled and on every tick calls the given member function of this frame. As
  // components owned by the frame, the timers are freed with it.
  const auto makeTimer = [this](unsigned interval, void (TbsSkinFrame::*step)()) {
    auto* timer = new classlib::TTimer(this);
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->SetOnTimer([this, step](classlib::TObject*) { (this->*step)(); });
    return timer;
  };
  skinMenu_ = new TbsSkinMenu(this);
  skinMenu_->MenuForm = ownerForm_;
  CreateTrayMenu();
  // PollTimer is enabled only by ChangeSkinData or a restore to Normal, and only while the form
  // has a handle.
  state_->PollTimer = makeTimer(50, &TbsSkinFrame::PollMouse);
  state_->BlendTimer = makeTimer(20, &TbsSkinFrame::BlendStep);
  state_->AnimationTimer = makeTimer(25, &TbsSkinFrame::AnimationStep);

  // At design time the form keeps its window procedure and its window style.
  if (IsDesigning()) return;
  // The previous window procedure is saved so the destructor can put it back. From here on, every
  // message goes to FrameWndProc.
  savedWindowProc_ = ownerForm_->WindowProc;
  ownerForm_->WindowProc = [this](classlib::TMessage& message) { FrameWndProc(message); };
  // An existing window is recreated, so it is built again with the frame's procedure in place
  // before its style is changed.
  if (ownerForm_->HandleAllocated()) ownerForm_->RecreateWnd();
  ClearStyleCaption();
}

TbsSkinFrame::~TbsSkinFrame() {
  // The saved procedure is restored only when the constructor installed one, mirroring its
  // design-time skip.
  if (!IsDesigning() && savedWindowProc_) ownerForm_->WindowProc = savedWindowProc_;
  // The application's message handler must not go on calling into a frame that is gone.
  RestoreAppMessageHandler();
  // The timers are owned components: they were freed (and their timers killed) before this
  // destructor runs.
  state_->FrameObjects.clear();
  frameRegion_.reset();
  shape_.Clear();
}

void TbsSkinFrame::ClearStyleCaption() {
  // Without a handle there is no style to change. Otherwise the style is ANDed with the fixed mask
  // and written back.
  if (!ownerForm_->HandleAllocated()) return;
  const user::HWND h = ownerForm_->WindowHandle();
  const auto style = user::GetWindowLongPtr(h, user::GWL_STYLE);
  user::SetWindowLongPtr(h, user::GWL_STYLE, style & std::intptr_t(0xFF3FFFFF));
}

void TbsSkinFrame::Notification(classlib::TComponent* component, classlib::TOperation operation) {
  classlib::TComponent::Notification(component, operation);
  // Only removals matter. Each pointer to the component being freed is nulled, so no stale
  // reference remains.
  if (operation != classlib::opRemove) return;
  if (component == skinData_) {
    skinData_ = nullptr;
    // Losing the skin data switches to the unskinned frame at once, except while the frame or its
    // form is itself being destroyed.
    if (!IsDestroying() && !ownerForm_->IsDestroying()) ChangeSkinData();
  }
  if (component == menusSkinData_) menusSkinData_ = nullptr;
  if (component == systemMenu_) systemMenu_ = nullptr;
  if (component == skinHint_) skinHint_ = nullptr;
  if (component == trayIcon_) trayIcon_ = nullptr;
}

void TbsSkinFrame::Loaded() { classlib::TComponent::Loaded(); }

// The frame's current menu settings are copied into the menu on every access, so a changed
// property takes effect the next time the menu is used.
TbsSkinMenu& TbsSkinFrame::SkinMenu() {
  skinMenu_->MaxMenuItemsInWindow = maxMenuItemsInWindow_;
  skinMenu_->UseSkinFontInMenu = UseSkinFontInMenu;
  skinMenu_->DefMenuItemHeight = defMenuItemHeight_;
  skinMenu_->DefMenuItemFont().Assign(defMenuItemFont_);
  skinMenu_->MenusAlphaBlend = MenusAlphaBlend;
  skinMenu_->MenusAlphaBlendAnimation = MenusAlphaBlendAnimation;
  skinMenu_->MenusAlphaBlendValue = MenusAlphaBlendValue;
  return *skinMenu_;
}

void TbsSkinFrame::SetSkinData(TbsSkinData* data) {
  // The same pattern holds for each referenced component. The free notification is dropped from
  // the old component only when it changes, and the new one is registered, so Notification can
  // null the pointer when that component is freed.
  if (skinData_ != nullptr && skinData_ != data) skinData_->RemoveFreeNotification(this);
  skinData_ = data;
  if (data != nullptr) data->FreeNotification(this);
  // At run time the new skin is applied immediately; at design time nothing is rebuilt.
  if (!IsDesigning()) ChangeSkinData();
}

void TbsSkinFrame::SetMenusSkinData(TbsSkinData* data) {
  if (menusSkinData_ != nullptr && menusSkinData_ != data) menusSkinData_->RemoveFreeNotification(this);
  menusSkinData_ = data;
  if (data != nullptr) data->FreeNotification(this);
}

void TbsSkinFrame::SetSkinHint(TbsSkinHint* hint) {
  if (skinHint_ != nullptr && skinHint_ != hint) skinHint_->RemoveFreeNotification(this);
  skinHint_ = hint;
  if (hint != nullptr) hint->FreeNotification(this);
}

void TbsSkinFrame::SetSystemMenu(classlib::TPopupMenu* menu) {
  if (systemMenu_ != nullptr && systemMenu_ != menu) systemMenu_->RemoveFreeNotification(this);
  systemMenu_ = menu;
  if (menu != nullptr) menu->FreeNotification(this);
}

// While loading, the set is only stored. Otherwise the skinned path rebuilds the frame objects and
// their visibility, the unskinned path rebuilds the default buttons, and the non-client area is
// then repainted.
void TbsSkinFrame::SetBorderIcons(TbsBorderIcons icons) {
  borderIcons_ = icons;
  if (IsLoading()) return;
  if (skinned_) {
    CreateFrameObjects();
    ApplyBorderIcons();
  } else {
    CreateDefaultButtons();
  }
  SendNcPaint();
}

void TbsSkinFrame::SetHideCaptionButtons(bool value) {
  hideCaptionButtons_ = value;
  // Only the skinned frame objects depend on this flag, so an unskinned frame just stores it.
  if (IsLoading() || !skinned_) return;
  CreateFrameObjects();
  ApplyBorderIcons();
  SendNcPaint();
}

void TbsSkinFrame::SetShowIcon(bool value) {
  showIcon_ = value;
  if (!IsLoading() && !IsDesigning()) SendNcPaint();
}

// Null restores the frame's own commands, so commands_ is never null.
void TbsSkinFrame::SetCommands(FrameCommands* commands) { commands_ = commands != nullptr ? commands : ownCommands_.get(); }

bool TbsSkinFrame::Sizeable() const {
  const auto style = ownerForm_->BorderStyle();
  return style == classlib::bsSizeable || style == classlib::bsSizeToolWin;
}

bool TbsSkinFrame::ToolWindow() const {
  const auto style = ownerForm_->BorderStyle();
  return style == classlib::bsToolWindow || style == classlib::bsSizeToolWin;
}

void TbsSkinFrame::SendNcPaint() {
  // A wParam of 1 asks for the whole non-client area to be repainted.
  if (ownerForm_->HandleAllocated()) user::SendMessage(ownerForm_->WindowHandle(), user::WM_NCPAINT, 1, 0);
}

// ---- skin change -----------------------------------------------------------------------------

void TbsSkinFrame::RefreshSkinnedState() {
  // A skin data component counts only when its SkinEmpty flag is clear. When unskinned, skinInfo_
  // keeps its previous value.
  skinned_ = skinData_ != nullptr && !skinData_->SkinEmpty;
  if (skinned_) skinInfo_ = FrameSkinInfoOf(*skinData_);
}

void TbsSkinFrame::ChangeSkinData() {
  // The objects are recreated or cleared below, so an index kept into them would be stale.
  state_->ForgetHotObject();
  RefreshSkinnedState();
  if (skinned_) {
    CreateFrameObjects();
    ApplyBorderIcons();
  } else {
    state_->FrameObjects.clear();
    DropRegion();
    SendNcPaint();
  }

  TCustomForm& form = *ownerForm_;
  const int minW = MinFrameWidth(), minH = MinFrameHeight();
  // Sizes below the new minimum are raised. Example: 100x50 with a minimum of 120x30 becomes
  // 120x50 through SetWidth alone. A size that already fits goes through NudgeWidth, so the form
  // still passes through a resize at its current size.
  if (form.Width() < minW && form.Height() < minH) {
    form.SetBounds(form.Left(), form.Top(), minW, minH);
  } else if (form.Height() < minH) {
    form.SetHeight(minH);
  } else if (form.Width() < minW) {
    form.SetWidth(minW);
  } else {
    NudgeWidth();
  }
  const bool minimized = FrameState() == TbsFrameState::Minimized;
  // A rolled-up or minimized form is held at the new skin's minimum height, and a minimized one at
  // its minimum width too.
  if ((RolledUp() || minimized) && form.Height() != MinFrameHeight()) form.SetHeight(MinFrameHeight());
  if (minimized && form.Width() != MinFrameWidth()) form.SetWidth(MinFrameWidth());

  // The geometry size is taken from the form only after these adjustments.
  frameWidth_ = form.Width();
  frameHeight_ = form.Height();
  if (skinned_) UpdateFrameRegion(true);
  if (form.HandleAllocated()) {
    user::RedrawWindow(form.WindowHandle(), nullptr,
                       user::RDW_INVALIDATE | user::RDW_ERASE | user::RDW_ALLCHILDREN | user::RDW_UPDATENOW);
  }
  UpdateCaptionActive(true);
  if (form.HandleAllocated()) state_->PollTimer->SetEnabled(true);
  if (OnChangeSkinData) OnChangeSkinData(this);
  // ClientWidth and ClientHeight are applied last when positive, after the skin's border sizes are
  // in place.
  if (ClientWidth > 0) form.SetClientWidth(ClientWidth);
  if (ClientHeight > 0) form.SetClientHeight(ClientHeight);
}

// Requires a handle. Example: with a minimum of 200, width 300 goes to 299 and back to 300. At
// width 200 it goes to 201 instead, so the width never drops below the minimum.
void TbsSkinFrame::NudgeWidth() {
  TCustomForm& form = *ownerForm_;
  if (!form.HandleAllocated()) return;
  const int width = form.Width();
  if (width - 1 < MinFrameWidth()) {
    form.SetWidth(width + 1);
  } else {
    form.SetWidth(width - 1);
  }
  form.SetWidth(width);
}

// ---- geometry, limits ------------------------------------------------------------------------

void TbsSkinFrame::CalcFrameGeometry() {
  // A zero size means not yet known and is taken from the form. The geometry itself is computed
  // only for a skinned frame.
  if (frameWidth_ == 0) frameWidth_ = ownerForm_->Width();
  if (frameHeight_ == 0) frameHeight_ = ownerForm_->Height();
  if (!skinned_) return;
  geometry_ = skin::CalcFrameGeometry(skinInfo_, frameWidth_, frameHeight_);
}

FrameSizeRules TbsSkinFrame::SizeRules() const {
  const bool minimized = FrameState() == TbsFrameState::Minimized;
  return FrameSizeRules{skinned_, ToolWindow(), minimized, RolledUp(), MinWidth, MinHeight, ownerForm_->Dpi()};
}

int TbsSkinFrame::MinFrameWidth() const { return skin::MinFrameWidth(skinInfo_, SizeRules()); }
int TbsSkinFrame::MinFrameHeight() const { return skin::MinFrameHeight(skinInfo_, SizeRules()); }
int TbsSkinFrame::DefaultCaptionHeight() const { return skin::DefaultCaptionHeight(ToolWindow(), ownerForm_->Dpi()); }

int TbsSkinFrame::MaxFrameWidth() const {
  // The limit is the monitor's work area, or the whole monitor when MaximizeOnFullScreen is set,
  // capped by MaxWidth when that is not 0.
  const int area = skin::GetMonitorArea(ownerForm_->WindowHandle(), !MaximizeOnFullScreen).width();
  return MaxWidth != 0 ? std::min(area, MaxWidth) : area;
}

int TbsSkinFrame::MaxFrameHeight() const {
  const int area = skin::GetMonitorArea(ownerForm_->WindowHandle(), !MaximizeOnFullScreen).height();
  return MaxHeight != 0 ? std::min(area, MaxHeight) : area;
}

gdi::Point TbsSkinFrame::ScreenToFrame(gdi::Point screen) const {
  // Without a handle the origin comes from the form's Left and Top; otherwise it comes from the
  // window rectangle.
  if (!ownerForm_->HandleAllocated()) return {screen.x - ownerForm_->Left(), screen.y - ownerForm_->Top()};
  const gdi::Rect r = user::GetWindowRect(ownerForm_->WindowHandle());
  return {screen.x - r.left, screen.y - r.top};
}

// ---- region ----------------------------------------------------------------------------------

void TbsSkinFrame::DropRegion() {
  // Does nothing when the frame holds no region.
  if (frameRegion_) {
    if (ownerForm_->HandleAllocated()) user::SetWindowRgn(ownerForm_->WindowHandle(), std::nullopt, true);
    frameRegion_.reset();
  }
}

// Recomputes the geometry, and with layout also the object positions. BorderStyle bsNone leaves no
// region. An empty mask leaves no region and an empty shape. Otherwise the mask shape becomes the
// window region, and it is kept even when there is no handle yet. Without a region the non-client
// area is repainted here.
void TbsSkinFrame::UpdateFrameRegion(bool layout) {
  if (IsDesigning() || skinData_ == nullptr || skinData_->SkinEmpty) return;
  CalcFrameGeometry();
  if (layout) LayoutFrameObjects();
  if (ownerForm_->BorderStyle() == classlib::bsNone) {
    DropRegion();
  } else if (skinData_->Mask.empty()) {
    DropRegion();
    shape_.Clear();
  } else {
    std::optional<gdi::Region> region = shape_.Build(skinInfo_, geometry_, skinData_->Mask);
    if (ownerForm_->HandleAllocated()) user::SetWindowRgn(ownerForm_->WindowHandle(), region, true);
    frameRegion_ = std::move(region);
  }
  if (!frameRegion_) SendNcPaint();
}

// ---- hit testing -----------------------------------------------------------------------------

FrameHitState TbsSkinFrame::HitState(std::span<const gdi::Rect> captions) const {
  FrameHitState state;
  state.sizeable = Sizeable();
  state.maximized = FrameState() == TbsFrameState::Maximized;
  state.rolledUpOrMinimized = RolledUp() || FrameState() == TbsFrameState::Minimized;
  state.hotObject = state_->HotObject != -1;
  state.inSizeMove = inSizeMove_;
  state.captionRects = captions;
  return state;
}

int TbsSkinFrame::SkinHitTest(gdi::Point p) const {
  const std::vector<gdi::Rect> captions = CaptionRects();
  FrameShapeTest shapeTest;
  // Without a mask the shape test stays empty.
  if (skinData_ != nullptr && !skinData_->Mask.empty()) shapeTest = [this](gdi::Point q) { return shape_.Contains(q); };
  return skin::SkinHitTest(skinInfo_, geometry_, shapeTest, p, HitState(captions));
}

int TbsSkinFrame::DefaultHitTest(gdi::Point p) const {
  const int c = DefaultCaptionHeight();
  // DefaultCaptionRect is not const because it also places the default buttons, so the hit test
  // moves them as a side effect.
  const gdi::Rect caption = const_cast<TbsSkinFrame*>(this)->DefaultCaptionRect();
  return skin::DefaultHitTest(ownerForm_->Width(), ownerForm_->Height(), c, caption, p, HitState({}));
}

// ---- painting --------------------------------------------------------------------------------

void TbsSkinFrame::PaintFrame() {
  if (ownerForm_->BorderStyle() == classlib::bsNone || !ownerForm_->HandleAllocated()) return;
  if (skinned_) {
    PaintSkinFrame();
  } else {
    PaintDefaultFrame();
  }
}

void TbsSkinFrame::PaintSkinFrame() {
  if (frameWidth_ == 0) frameWidth_ = ownerForm_->Width();
  if (frameHeight_ == 0) frameHeight_ = ownerForm_->Height();
  // A frame smaller than the skin's minimum is not painted at all.
  if (frameWidth_ < MinFrameWidth() || frameHeight_ < MinFrameHeight()) return;
  CalcFrameGeometry();
  LayoutFrameObjects();
  user::WindowDC dc = user::GetWindowDC(ownerForm_->WindowHandle());
  if (!dc) return;
  PaintSkinnedFrame(*dc, paintBands_, *skinData_, geometry_, IsFormActive(), [this](FrameBands& bands) {
    for (auto& object : state_->FrameObjects) {
      if (!object->IsVisible) continue;
      // An object below the client top belongs to the bottom band. Its rectangle is shifted up by
      // the client bottom for the drawing, then restored. Example: with client bottom 400, an
      // object at y 410 is drawn at y 10. Top-band objects keep window coordinates.
      const bool bottom = object->ObjectRect.bottom > geometry_.clientRect.top;
      gdi::Bitmap& band = bottom ? bands.bottom : bands.top;
      if (band.empty()) continue;
      gdi::DeviceContext bandDc(band);
      const gdi::Rect saved = object->ObjectRect;
      if (bottom) object->ObjectRect = saved.offsetBy(0, -geometry_.clientRect.bottom);
      object->Draw(bandDc, false);
      object->ObjectRect = saved;
    }
  });
}

// Places the right buttons from x = width - 3 leftwards in the order close, maximize, minimize,
// roll-up, tray, each b wide. The system-menu button (or the icon when showIcon_ is set) goes from
// x = 3. The caption rectangle is what remains between them. Example: width 400, b 16, close and
// minimize shown: close at 381..397, minimize at 365..381, caption right edge 365.
gdi::Rect TbsSkinFrame::DefaultCaptionRect() {
  const int c = DefaultCaptionHeight();
  const int b = DefaultCaptionButtonSize(ToolWindow(), ownerForm_->Dpi());
  const int width = frameWidth_ != 0 ? frameWidth_ : ownerForm_->Width();
  gdi::Rect caption{3, 3, width - 3, c};
  int x = width - 3;
  for (TbsSkinCommand command : {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray}) {
    for (auto& object : state_->FrameObjects) {
      auto* button = dynamic_cast<TbsSkinStdButtonObject*>(object.get());
      if (button == nullptr || !button->IsVisible || button->ButtonCommand != command || !button->SkinRectInAPicture) {
        continue;
      }
      button->ObjectRect = gdi::Rect{x - b, 4, x, 4 + b};  // one pixel below the caption's top
      x -= b;
      break;
    }
  }
  caption.right = x;
  x = 3;
  for (auto& object : state_->FrameObjects) {
    auto* button = dynamic_cast<TbsSkinStdButtonObject*>(object.get());
    if (button == nullptr || !button->IsVisible || button->ButtonCommand != cmSysMenu) continue;
    const gdi::Size size = showIcon_ ? SmallIconSize() : gdi::Size{b, b};
    button->ObjectRect = gdi::Rect{x, 4, x + size.cx, 4 + size.cy};
    x += size.cx;
    break;
  }
  caption.left = x;
  return caption;
}

void TbsSkinFrame::PaintDefaultFrame() {
  frameWidth_ = ownerForm_->Width();
  frameHeight_ = ownerForm_->Height();
  // Default buttons are created on the first unskinned paint that finds no objects.
  if (state_->FrameObjects.empty()) CreateDefaultButtons();
  DefaultFrameLook look;
  look.width = frameWidth_;
  look.height = frameHeight_;
  look.captionHeight = DefaultCaptionHeight();
  look.captionRect = DefaultCaptionRect();
  look.text = ownerForm_->GetText();
  classlib::TFont& font = IsFormActive() ? defCaptionFont_ : defInActiveCaptionFont_;
  look.font = font.LogicalFont();
  // The charset of the skin's resource strings, when there are any, replaces the font's charset.
  if (skinData_ != nullptr && skinData_->ResourceStrData() != nullptr) look.font.charset = skinData_->ResourceStrData()->CharSet;
  look.fontColor = classlib::ColorToRGB(font.Color());
  user::WindowDC dc = user::GetWindowDC(ownerForm_->WindowHandle());
  if (!dc) return;
  skin::PaintDefaultFrame(*dc, look, [this](gdi::DeviceContext& caption) {
    for (auto& object : state_->FrameObjects) {
      if (!object->IsVisible) continue;
      const gdi::Rect saved = object->ObjectRect;
      // Objects are kept in window coordinates. The caption bitmap starts at (3, 3), so each
      // object is shifted by (-3, -3) for the drawing and restored afterwards.
      object->ObjectRect = saved.offsetBy(-3, -3);
      object->Draw(caption, false);
      object->ObjectRect = saved;
    }
  });
}

// Redraws one object straight into the window DC, outside a full non-client paint. A missing
// object, a hidden object or a missing handle draws nothing.
void TbsSkinFrame::DrawObject(int index) {
  TbsActiveSkinObject* object = state_->ObjectAt(index);
  if (object == nullptr || !ownerForm_->HandleAllocated() || !object->IsVisible) return;
  user::WindowDC dc = user::GetWindowDC(ownerForm_->WindowHandle());
  if (!dc) return;
  object->Draw(*dc, true);
}

// ---- mouse polling ---------------------------------------------------------------------------

void TbsSkinFrame::PollMouse() {
  // Polling does nothing while the form is inactive.
  if (!IsFormActive()) return;
  const gdi::Point cursor = user::GetCursorPos();
  // During a size or move the timer disables itself. Here it is enabled again only by a restore to
  // Normal or by ChangeSkinData.
  if (inSizeMove_) {
    state_->PollTimer->SetEnabled(false);
    return;
  }
  const gdi::Point p = ScreenToFrame(cursor);
  // The unskinned client area lies inside 3-pixel edges and below the caption height.
  const gdi::Rect client = skinned_ ? geometry_.clientRect
                                    : gdi::Rect{3, DefaultCaptionHeight() + 3, ownerForm_->Width() - 3,
                                                ownerForm_->Height() - 3};
  // Outside the client area the point is tested against the objects. Inside it, a hot object is
  // released by testing the point (-1, -1).
  if (!client.contains(p)) {
    TestHotObject(p);
  } else if (state_->HotObject != -1) {
    TestHotObject({-1, -1});
  }
}

}  // namespace skin
