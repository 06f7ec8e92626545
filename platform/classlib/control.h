// TControl: the base of everything that appears in a window: bounds, alignment and anchors,
// visibility, enabled state, parent, font and colour (with parent font and colour), caption,
// popup menu, hint, mouse events, click and double-click, mouse enter and leave.
//
// Every control processes its messages through WindowProc, a replaceable function that
// starts out as the control's own WndProc. A component that takes a control over saves the
// current WindowProc, installs its own, and passes what it does not handle to the saved one.
// Perform sends a message through WindowProc without a window; windowed controls
// (win_control.h) route their window's messages the same way.
//
// TGraphicControl: a control without a window of its own, painted by its parent on the
// parent's surface and fed the parent's mouse messages for its rectangle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/classlib/accessible.h"
#include "platform/classlib/canvas.h"
#include "platform/classlib/colors.h"
#include "platform/classlib/component.h"
#include "platform/classlib/font.h"
#include "platform/classlib/set.h"
#include "platform/gdi/geometry.h"
#include "platform/user/types.h"

namespace classlib {

class TWinControl;
class TCustomForm;
class TPopupMenu;

using user::HWND;
using user::LPARAM;
using user::LRESULT;
using user::UINT;
using user::WPARAM;

// One message as a control's WindowProc sees it; the handler stores its answer in Result.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};
using TWndMethod = std::function<void(TMessage&)>;

// Messages the class library sends to its controls (never to the platform).
inline constexpr UINT CM_BASE = 0xB000;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 1;
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 2;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 3;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 4;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 5;
inline constexpr UINT CM_MOUSEENTER = CM_BASE + 6;
inline constexpr UINT CM_MOUSELEAVE = CM_BASE + 7;
// lParam: the TWinControl* that now has the focus (sent to every control of the form).
inline constexpr UINT CM_FOCUSCHANGED = CM_BASE + 8;
inline constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 9;
inline constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 10;
inline constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 11;
inline constexpr UINT CM_HINTCHANGED = CM_BASE + 12;
// A dialog key (Return, Escape) offered to the controls of the form that has the focus; wParam
// the virtual key. A control that takes it answers non-zero.
inline constexpr UINT CM_DIALOGKEY = CM_BASE + 13;
inline constexpr UINT CM_RECREATEWND = CM_BASE + 14;
// A character typed with Alt (a caption's accelerator) offered to the controls of the form that
// has the focus; wParam the character, lower-cased. A control that takes it answers non-zero.
inline constexpr UINT CM_DIALOGCHAR = CM_BASE + 15;
// Notifications a parent window received from a child window, handed back to the child's
// control: CN_BASE + the original message (WM_COMMAND, WM_NOTIFY, and the colour requests
// WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC).
inline constexpr UINT CN_BASE = 0xBC00;
inline constexpr UINT CN_COMMAND = CN_BASE + 0x0111;
inline constexpr UINT CN_NOTIFY = CN_BASE + 0x004E;
inline constexpr UINT CN_CTLCOLOREDIT = CN_BASE + 0x0133;
inline constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + 0x0138;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
const EnumInfo& AlignInfo();
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
const EnumInfo& AnchorsInfo();

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

// The shift state of a mouse message's key flags (and the keyboard's Alt key).
TShiftState MouseShiftState(WPARAM keys);
// The shift state of the keyboard now.
TShiftState KeyboardShiftState();

class TControl : public TComponent, public AccessibleObject {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  // ---- messages ----
  // Where the control's messages go; replaceable (see above).
  TWndMethod WindowProc;
  // Sends a message through WindowProc and returns its Result.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // The control's own message handling; overrides handle what they know and call the base.
  virtual void WndProc(TMessage& message);
  // What happens to a message nobody handled: windowed controls pass it to the platform.
  virtual void DefaultHandler(TMessage& message);

  // ---- geometry (parent client coordinates) ----
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  // Every change of position or size goes through here, so a derived control can adjust it.
  virtual void SetBounds(int left, int top, int width, int height);
  gdi::Rect BoundsRect() const { return gdi::Rect::fromSize(left_, top_, width_, height_); }
  void SetBoundsRect(const gdi::Rect& r) { SetBounds(r.left, r.top, r.width(), r.height()); }
  virtual gdi::Rect ClientRect() const { return {0, 0, width_, height_}; }
  int ClientWidth() const { return ClientRect().width(); }
  int ClientHeight() const { return ClientRect().height(); }
  virtual void SetClientWidth(int value);
  virtual void SetClientHeight(int value);
  gdi::Point ClientToScreen(gdi::Point p) const;
  gdi::Point ScreenToClient(gdi::Point p) const;
  // The client origin in the nearest window's client coordinates (the window's own origin
  // for a windowed control; the offset inside the parent's window for a graphic control).
  gdi::Point OriginInWindow() const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);

  // ---- state ----
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent visible.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // The form that holds this control (itself for a form), or nullptr.
  TCustomForm* GetParentForm() const;

  // ---- text, font, colour ----
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& text) { SetText(text); }
  std::string Text() const { return GetText(); }
  void SetTextProperty(const std::string& text) { SetText(text); }
  virtual std::string GetText() const { return text_; }
  virtual void SetText(const std::string& text);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);

  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  int Cursor() const { return cursor_; }
  void SetCursor(int cursor) { cursor_ = cursor; }

  // Whether the mouse pointer is over the control (between CM_MOUSEENTER and CM_MOUSELEAVE;
  // the class library's hover tracker, mouse_hover.h, decides it).
  bool MouseInControl() const;

  // ---- painting ----
  virtual void Invalidate();
  // Invalidates and paints at once.
  virtual void Repaint();
  virtual void Update();

  // ---- events ----
  virtual void Click();
  virtual void DblClick();
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // ---- accessibility (accessible_controls.cpp) ----
  // The control's element, then what lies inside it.
  void FillAccessible(AccessibleBuilder& builder, int parent) override;
  // A status whose text changes are announced where they happen (a progress label); its
  // changes come in bursts and are throttled.
  bool AccessibleLive() const { return accessibleLive_; }
  void SetAccessibleLive(bool value) { accessibleLive_ = value; }
  // The name assistive technology reads for a control whose caption does not name it (a
  // table); empty: the caption.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(std::string value) { accessibleName_ = std::move(value); }

  bool HasParent() const override { return true; }
  void SetParentComponent(TComponent* parent) override;
  TComponent* GetParentComponent() const override;
  void Loaded() override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  // The pointer came over the control, or left it (before OnMouseEnter / OnMouseLeave).
  virtual void MouseEntered() {}
  virtual void MouseLeft() {}
  // The right mouse button was released over the control at a screen point, or the keyboard
  // asked for the menu (-1, -1): shows the popup menu when there is one (true), otherwise false.
  virtual bool DoContextPopup(gdi::Point screen);
  // Where a popup menu asked for from the keyboard opens, in screen pixels: the control's
  // top-left corner, or what the control shows as its current place (a table's selected row).
  virtual gdi::Point KeyboardPopupPoint();

  // Called after the font or colour changed (the control's own or the parent's).
  virtual void FontChanged();
  virtual void ColorChanged();
  // Tells the parent that this control's alignment needs redoing.
  void RequestAlign();
  // The bounds changed: windowed controls move their window.
  virtual void BoundsChanged() {}

  // The control's own element: the base gives a grouping named by the caption, with the
  // disabled and invisible states and the bounds on the screen; overrides change what they know.
  virtual void DescribeAccessible(AccessibleElement& element);
  // Adds what lies inside the control's element (child controls, rows) under index self.
  virtual void FillAccessibleParts(AccessibleBuilder& /*builder*/, int /*self*/) {}
  // The caption changed: assistive technology hears of a new name.
  virtual void AccessibleTextChanged();

  // Whether a press and release of the left button on the control makes a click.
  bool clickEvents_ = true;
  bool mouseCaptured_ = false;

 private:
  friend class TWinControl;
  friend class TCustomForm;
  void HandleMouse(TMessage& message);

  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  bool visible_ = true;
  bool enabled_ = true;
  TWinControl* parent_ = nullptr;
  std::string text_;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TPopupMenu* popupMenu_ = nullptr;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  int cursor_ = 0;
  bool updatingFont_ = false;
  bool accessibleLive_ = false;
  std::string accessibleName_;
};

// A control painted by its parent: Paint draws on Canvas() (client coordinates).
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TCanvas& Canvas() { return canvas_; }
  void Invalidate() override;
  void Repaint() override;
  // Paints the control with a device context whose origin is the control's top-left.
  void PaintTo(gdi::DeviceContext& dc);

 protected:
  virtual void Paint() {}

 private:
  TCanvas canvas_;
};

}  // namespace classlib
