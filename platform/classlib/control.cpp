/*
 * Implements the base visual control: published properties, message dispatch, mouse handling,
 * geometry and state that follows the parent. Perform sends messages through the replaceable
 * WindowProc, which by default calls WndProc; WndProc handles mouse, context-menu and CM_
 * notifications and hands the rest to DefaultHandler. Controls without their own window draw
 * through their windowed parent, so invalidation, repaint and coordinate mapping walk up the
 * parent chain. Font and colour follow the parent while ParentFont or ParentColor is set, and an
 * explicit change clears that flag.
 */
#include "platform/classlib/control.h"

#include "platform/classlib/accessibility.h"
#include "platform/classlib/class_builder.h"
#include "platform/classlib/form.h"
#include "platform/classlib/menus.h"
#include "platform/classlib/mouse_hover.h"
#include "platform/classlib/win_control.h"
#include "platform/system/scope_exit.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"

namespace classlib {

using namespace user;

const EnumInfo& AlignInfo() {
  static const EnumInfo info{
      "TAlign", {{"alNone", 0}, {"alTop", 1}, {"alBottom", 2}, {"alLeft", 3}, {"alRight", 4}, {"alClient", 5}}};
  return info;
}

const EnumInfo& AnchorsInfo() {
  // Element numbers for the Anchors set property, which is published with SetOf over this table.
  static const EnumInfo info{"TAnchorKind", {{"akLeft", 0}, {"akTop", 1}, {"akRight", 2}, {"akBottom", 3}}};
  return info;
}

// Button, Shift and Ctrl flags come from the message's key mask. Alt is not in that mask, so it is
// read from the current desktop's key state, where the high bit marks a held key; without a
// desktop, Alt is left out.
TShiftState MouseShiftState(WPARAM keys) {
  TShiftState state;
  if (keys & MK_SHIFT) state.Include(ssShift);
  if (keys & MK_CONTROL) state.Include(ssCtrl);
  if (keys & MK_LBUTTON) state.Include(ssLeft);
  if (keys & MK_RBUTTON) state.Include(ssRight);
  if (keys & MK_MBUTTON) state.Include(ssMiddle);
  if (Desktop* d = Desktop::currentOrNull(); d != nullptr && (d->keyState(VK_MENU) & 0x8000)) state.Include(ssAlt);
  return state;
}

TShiftState KeyboardShiftState() {
  TShiftState state;
  Desktop* d = Desktop::currentOrNull();
  if (d == nullptr) return state;
  if (d->keyState(VK_SHIFT) & 0x8000) state.Include(ssShift);
  if (d->keyState(VK_CONTROL) & 0x8000) state.Include(ssCtrl);
  if (d->keyState(VK_MENU) & 0x8000) state.Include(ssAlt);
  return state;
}

const ClassInfo& TControl::ClassType() {
  // Color also accepts the names in ColorConstants, so a layout may store clBtnFace instead of a
  // number.
  static const ClassInfo info =
      ClassBuilder<TControl>("TControl", TComponent::ClassType())
          .Integer("Left", &TControl::Left, &TControl::SetLeft)
          .Integer("Top", &TControl::Top, &TControl::SetTop)
          .Integer("Width", &TControl::Width, &TControl::SetWidth)
          .Integer("Height", &TControl::Height, &TControl::SetHeight)
          .Enumeration("Align", AlignInfo(), &TControl::Align, &TControl::SetAlign)
          .SetOf("Anchors", AnchorsInfo(), &TControl::Anchors, &TControl::SetAnchors)
          .Boolean("Visible", &TControl::Visible, &TControl::SetVisible)
          .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled)
          .Object("Font", [](TControl& c) -> TFont& { return c.Font(); })
          .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
          .Integer("Color", &TControl::Color, &TControl::SetColor, &ColorConstants())
          .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
          .Reference<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
          .String("Hint", &TControl::Hint, &TControl::SetHint)
          .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
          .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
          .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor)
          .Event("OnClick", &TControl::OnClick)
          .Event("OnDblClick", &TControl::OnDblClick)
          .Event("OnMouseDown", &TControl::OnMouseDown)
          .Event("OnMouseUp", &TControl::OnMouseUp)
          .Event("OnMouseMove", &TControl::OnMouseMove)
          .Event("OnMouseEnter", &TControl::OnMouseEnter)
          .Event("OnMouseLeave", &TControl::OnMouseLeave)
          .Build();
  return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // WindowProc is a replaceable member; this default sends every message to WndProc.
  WindowProc = [this](TMessage& message) { WndProc(message); };
  font_.OnChange = [this](TObject*) {
    // Set while the font is copied from the parent, so that copy does not clear ParentFont the way
    // a direct font change does.
    if (updatingFont_) return;
    parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  if (parent_ != nullptr) parent_->RemoveControl(this);
  hover::Forget(this);
  // Leaves the parent's control list and the hover tracking, so neither keeps a pointer to this
  // control.
  parent_ = nullptr;
}

bool TControl::MouseInControl() const { return hover::Contains(this); }

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Result starts at 0 and ends as whatever the handlers leave in it.
  TMessage message{msg, wParam, lParam, 0};
  WindowProc(message);
  return message.Result;
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      HandleMouse(message);
      return;
    case WM_CONTEXTMENU: {
      gdi::Point screen = pointFromLParam(message.LParam);
      // When no popup is shown, the message falls through to DefaultHandler.
      if (DoContextPopup(screen)) {
        message.Result = 1;
        return;
      }
      break;
    }
    case CM_MOUSEENTER:
      MouseEntered();
      // Enter and leave events are not raised at design time, but MouseEntered and MouseLeft still
      // run.
      if (OnMouseEnter && !IsDesigning()) OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      MouseLeft();
      if (OnMouseLeave && !IsDesigning()) OnMouseLeave(this);
      return;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
      Invalidate();
      return;
    case CM_PARENTFONTCHANGED:
      if (parentFont_ && parent_ != nullptr) {
        updatingFont_ = true;
        // Acts only while ParentFont is set; FontChanged is then called once, here.
        font_.Assign(parent_->Font());
        updatingFont_ = false;
        FontChanged();
      }
      return;
    case CM_PARENTCOLORCHANGED:
      if (parentColor_ && parent_ != nullptr) {
        color_ = parent_->Color();
        ColorChanged();
      }
      return;
    default: break;
  }
  DefaultHandler(message);
}

void TControl::HandleMouse(TMessage& message) {
  const gdi::Point p = pointFromLParam(message.LParam);
  const TShiftState shift = MouseShiftState(message.WParam);
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      DefaultHandler(message);
      MouseMove(shift, p.x, p.y);
      return;
    case WM_MOUSELEAVE:
      DefaultHandler(message);
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const TMouseButton button = message.Msg == WM_LBUTTONDOWN   ? mbLeft
                                  : message.Msg == WM_RBUTTONDOWN ? mbRight
                                                                  : mbMiddle;
      // Only the left button arms a click; right and middle presses never lead to Click.
      if (button == mbLeft) mouseCaptured_ = true;
      DefaultHandler(message);
      MouseDown(button, shift, p.x, p.y);
      return;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
      DefaultHandler(message);
      if (message.Msg == WM_LBUTTONDBLCLK) {
        // A left double-click also arms a click, so its button-up can fire Click as well as
        // DblClick.
        mouseCaptured_ = true;
        DblClick();
      }
      // The press is also reported as MouseDown, with ssDouble added.
      MouseDown(message.Msg == WM_LBUTTONDBLCLK ? mbLeft : mbRight, shift + TShiftState{ssDouble}, p.x, p.y);
      return;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const TMouseButton button = message.Msg == WM_LBUTTONUP ? mbLeft : message.Msg == WM_RBUTTONUP ? mbRight : mbMiddle;
      // Click needs the left button, a press since the last left release, click events enabled and
      // the release inside the client area. Example: on a control 30 pixels tall, pressing at (5,
      // 5) and releasing at (5, 40) fails contains, so only MouseUp fires.
      const bool click = button == mbLeft && mouseCaptured_ && clickEvents_ && ClientRect().contains(p);
      if (button == mbLeft) mouseCaptured_ = false;
      DefaultHandler(message);
      if (click) Click();
      MouseUp(button, shift, p.x, p.y);
      return;
    }
    default: DefaultHandler(message);
  }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

bool TControl::DoContextPopup(gdi::Point screen) {
  if (popupMenu_ == nullptr || !popupMenu_->AutoPopup() || !enabled_) return false;
  // (-1, -1) marks a menu asked for from the keyboard rather than the mouse; the menu then opens
  // at the control's client origin.
  if (screen.x == -1 && screen.y == -1) screen = KeyboardPopupPoint();
  popupMenu_->SetPopupComponent(this);
  popupMenu_->Popup(screen.x, screen.y);
  return true;
}

gdi::Point TControl::KeyboardPopupPoint() { return ClientToScreen({0, 0}); }

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes become 0, and setting the same bounds does nothing.
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool graphic = dynamic_cast<TWinControl*>(this) == nullptr;
  // A control without its own window is painted by its parent, so the old area is invalidated on
  // the parent before the move and the new area after it.
  if (graphic && parent_ != nullptr) parent_->Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged();
  if (graphic) Invalidate();
  // An aligned control makes the parent realign, which may change these bounds again.
  if (align_ != alNone) RequestAlign();
}

// Keeps the non-client part: with Width 100 and ClientWidth 96, SetClientWidth(50) sets Width to
// 100 - 96 + 50 = 54.
void TControl::SetClientWidth(int value) { SetWidth(width_ - ClientWidth() + value); }
void TControl::SetClientHeight(int value) { SetHeight(height_ - ClientHeight() + value); }

gdi::Point TControl::OriginInWindow() const {
  // Windowed and parentless controls are their own origin; others add their offset to the parent's
  // origin.
  if (dynamic_cast<const TWinControl*>(this) != nullptr || parent_ == nullptr) return {0, 0};
  const gdi::Point base = parent_->OriginInWindow();
  return {base.x + left_, base.y + top_};
}

gdi::Point TControl::ClientToScreen(gdi::Point p) const {
  // A windowed control with a handle lets the desktop map the point; any other control adds its
  // Left and Top and asks its parent. Example: a graphic control at (10, 5) maps (2, 3) by asking
  // its parent for (12, 8).
  if (const auto* win = dynamic_cast<const TWinControl*>(this); win != nullptr && win->HandleAllocated()) {
    return Desktop::current().clientToScreen(win->WindowHandle(), p);
  }
  if (parent_ != nullptr) return parent_->ClientToScreen({p.x + left_, p.y + top_});
  return {p.x + left_, p.y + top_};
}

gdi::Point TControl::ScreenToClient(gdi::Point p) const {
  // Maps the client origin to the screen and subtracts it, which makes this the inverse of
  // ClientToScreen.
  const gdi::Point origin = ClientToScreen({0, 0});
  return {p.x - origin.x, p.y - origin.y};
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  // Edge alignments overwrite any anchors set earlier; alClient and alNone keep them.
  if (align_ == alLeft || align_ == alRight) anchors_ = {akLeft, akTop, akBottom};
  else if (align_ == alTop || align_ == alBottom) anchors_ = {akLeft, akTop, akRight};
  RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) { anchors_ = anchors; }

void TControl::RequestAlign() {
  if (parent_ != nullptr) parent_->Realign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // The change goes out as CM_VISIBLECHANGED, with the new value in wParam, and as an
  // accessibility event before the parent repaints and realigns.
  Perform(CM_VISIBLECHANGED, WPARAM(visible));
  RaiseAccessibleEvent(visible ? AccEvent::Shown : AccEvent::Hidden, *this);
  if (parent_ != nullptr) {
    if (dynamic_cast<TWinControl*>(this) == nullptr) parent_->Invalidate();
    RequestAlign();
  }
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED, WPARAM(enabled));
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // parent_ is not written here; the move is done entirely by RemoveControl and InsertControl.
  if (parent == this) throw EComponentError("A control cannot be its own parent");
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (parent != nullptr) parent->InsertControl(this);
}

TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  // The topmost ancestor, or nullptr when that ancestor is not a form.
  return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

void TControl::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Perform(CM_TEXTCHANGED);
  AccessibleTextChanged();
}

void TControl::SetParentFont(bool value) {
  if (value == parentFont_) return;
  parentFont_ = value;
  // Turning it on copies the parent's font at once through CM_PARENTFONTCHANGED; turning it off
  // keeps the current font.
  if (value) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor color) {
  // An equal colour still goes through while ParentColor is set: SetColor(clRed) on a control
  // showing its parent's clRed turns ParentColor off and sends CM_COLORCHANGED.
  if (color == color_ && !parentColor_) return;
  color_ = color;
  parentColor_ = false;
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  if (value) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontChanged() {
  Perform(CM_FONTCHANGED);
  Invalidate();
}

void TControl::ColorChanged() {
  Perform(CM_COLORCHANGED);
  Invalidate();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == popupMenu_) return;
  // The free-notification link follows the reference, so Notification can clear popupMenu_ when
  // the menu is destroyed.
  if (popupMenu_ != nullptr) RemoveFreeNotification(popupMenu_);
  popupMenu_ = menu;
  if (popupMenu_ != nullptr) FreeNotification(popupMenu_);
}

void TControl::SetHint(const std::string& hint) {
  // There is no equality check, so every call sends CM_HINTCHANGED.
  hint_ = hint;
  Perform(CM_HINTCHANGED);
}

void TControl::SetShowHint(bool value) {
  showHint_ = value;
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
  parentShowHint_ = value;
  // Copies the parent's value at once; no message is sent.
  if (value && parent_ != nullptr) showHint_ = parent_->ShowHint();
}

void TControl::Invalidate() {
  // A plain control has nothing of its own to invalidate, so the parent is asked instead;
  // TGraphicControl narrows this to its own rectangle.
  if (parent_ != nullptr) parent_->Invalidate();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::Update() {
  if (parent_ != nullptr) parent_->Update();
}

void TControl::SetParentComponent(TComponent* parent) {
  auto* win = dynamic_cast<TWinControl*>(parent);
  if (win == nullptr) {
    // Anything that is not a TWinControl goes to the base: null is ignored and anything else
    // raises.
    TComponent::SetParentComponent(parent);
    return;
  }
  SetParent(win);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::Loaded() {
  TComponent::Loaded();
  if (align_ != alNone) RequestAlign();
}

void TControl::Notification(TComponent* component, TOperation operation) {
  // Clears the reference before the base removes the free-notification link and passes the notice
  // on.
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
  TComponent::Notification(component, operation);
}

// ---- TGraphicControl ----

const ClassInfo& TGraphicControl::ClassType() {
  static const ClassInfo info = ClassBuilder<TGraphicControl>("TGraphicControl", TControl::ClassType()).Build();
  return info;
}

void TGraphicControl::Invalidate() {
  TWinControl* parent = Parent();
  // Does nothing unless the control is visible and its parent has a window; the area is the
  // control's rectangle in the parent window's coordinates.
  if (parent == nullptr || !parent->HandleAllocated() || !Visible()) return;
  const gdi::Point origin = OriginInWindow();
  const gdi::Rect r = gdi::Rect::fromSize(origin.x, origin.y, Width(), Height());
  Desktop::current().invalidateRect(parent->WindowHandle(), &r, true);
}

void TGraphicControl::Repaint() {
  Invalidate();
  if (Parent() != nullptr) Parent()->Update();
}

void TGraphicControl::PaintTo(gdi::DeviceContext& dc) {
  canvas_.SetHandle(&dc);
  // The canvas font is refreshed from the control's font before each paint.
  canvas_.Font().Assign(Font());
  // The canvas is detached from the device context on every exit, including when Paint throws, so
  // it never keeps the context past this call.
  const sys::ScopeExit releaseDc([&] { canvas_.SetHandle(nullptr); });
  Paint();
}

}  // namespace classlib
