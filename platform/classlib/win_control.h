// TWinControl: a control with a window of its own, which holds child controls, aligns them,
// takes the focus and the keyboard, and can be given tab order.
//
// The window is made on demand (HandleNeeded, or when the parent's window is made) from the
// creation parameters CreateParams fills in, so a derived control can change the class,
// styles and position before the window exists. Windows of the class library's own class send
// every message, from the first one on, through the control's WindowProc; windows of the
// platform's control classes ("Edit", "SysListView32") are subclassed right after creation,
// and what the control does not handle reaches the class's own procedure. RecreateWnd destroys
// the window (children included) and makes it again from the control's state.
//
// The parent of a child window receives the child's WM_COMMAND and WM_NOTIFY; it hands them
// back to the child's control as CN_COMMAND and CN_NOTIFY.
//
// An exception that leaves a message handler goes to the application's exception handler
// (Application->HandleException) and the message counts as handled.
//
// TCustomControl: a windowed control that paints itself on its Canvas in Paint.
#pragma once

#include <string>
#include <vector>

#include "platform/classlib/control.h"
#include "platform/user/types.h"

namespace classlib {

// The window a control is about to make.
struct TCreateParams {
  std::string Caption;
  user::DWORD Style = 0;
  user::DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent;
  // The window class; OwnClass: a class the library registers itself (with WindowClassStyle)
  // and whose windows are the control's from their first message. Otherwise a platform class
  // that the control subclasses.
  std::string WinClassName = "TWinControl";
  bool OwnClass = true;
  UINT WindowClassStyle = 0x0008;  // CS_DBLCLKS
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  // The window, made first when there is none.
  HWND Handle();
  // The window or a null handle, without making one.
  HWND WindowHandle() const { return handle_; }
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  void HandleNeeded();
  void RecreateWnd();
  // The control of a window the class library made, or nullptr.
  static TWinControl* FindControl(HWND hwnd);

  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  // ---- children ----
  int ControlCount() const { return int(controls_.size()); }
  TControl* Controls(int index) const;
  // The windowed children in tab order.
  std::vector<TWinControl*> TabList() const;
  // Every control on this one, children first in control order, descending into windowed ones.
  void Broadcast(TMessage& message);
  void Realign();
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  // The visible enabled control under a point in client coordinates (graphic or windowed
  // child), or nullptr.
  TControl* ControlAtPos(gdi::Point client, bool allowDisabled = false) const;

  // ---- focus and keyboard ----
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  // The next (or previous) tab stop after current among this control's descendants; moves
  // the focus there and answers true.
  bool SelectNext(TWinControl* current, bool forward, bool checkTabStop = true);
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  void SetBounds(int left, int top, int width, int height) override;
  gdi::Rect ClientRect() const override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  void Invalidate() override;
  void Repaint() override;
  void Update() override;
  void Loaded() override;

  bool FocusAccessible(std::uint32_t part) override;

 protected:
  void DescribeAccessible(AccessibleElement& element) override;
  void FillAccessibleParts(AccessibleBuilder& builder, int self) override;

  virtual void CreateParams(TCreateParams& params);
  // Makes the window from CreateParams and then the children's windows.
  virtual void CreateWnd();
  // Saves what the window holds (texts, items) and destroys it with its children.
  virtual void DestroyWnd();
  // Called right after the window exists (its children's windows too).
  virtual void CreateWindowHandleDone() {}
  // Called before the window goes: save state the window holds.
  virtual void SaveWindowState() {}

  // Painting of windows of the library's own class: erases with Color, then PaintWindow, then
  // the graphic children.
  virtual void PaintWindow(gdi::DeviceContext& dc);
  void PaintControls(gdi::DeviceContext& dc);
  // Arranges the aligned and anchored children inside rect (client coordinates).
  virtual void AlignControls(TControl* control, gdi::Rect& rect);
  virtual gdi::Rect AlignRect() const { return ClientRect(); }

  virtual void KeyDown(std::uint16_t& key, TShiftState shift);
  virtual void KeyUp(std::uint16_t& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);
  virtual void DoEnter();
  virtual void DoExit();

  void BoundsChanged() override;
  void FontChanged() override;
  void ColorChanged() override;
  // The platform font matching Font (kept alive for WM_SETFONT).
  const gdi::Font& PlatformFont();

 private:
  friend class TControl;
  friend struct WinControlAccess;
  static user::LRESULT InitialWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  user::LRESULT MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Bind(HWND hwnd);
  void Unbind();
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void DestroyHandleTree();
  void ApplyAnchors(int oldWidth, int oldHeight);
  void PaintHandler();
  void ReflectNotification(TMessage& message);

  // ---- WndProc's handlers ----
  // HandleWindowMessage gives each message the control answers itself to one handler; true
  // when the message is done, false when it goes on (perhaps changed) to RouteMouse and TControl.
  bool HandleWindowMessage(TMessage& message);
  bool HandlePaint();
  bool HandleEraseBackground(TMessage& message);
  bool HandleWindowPosChanged(TMessage& message);
  bool HandleSize(TMessage& message);
  bool HandleEnabledChanged();
  bool HandleVisibleChanged();
  bool HandleSetFocus(TMessage& message);
  bool HandleKillFocus(TMessage& message);
  bool HandleKey(TMessage& message);
  bool HandleChar(TMessage& message);
  bool HandleCommandOrNotify(TMessage& message);
  bool HandleControlColor(TMessage& message);
  bool HandleMouseLeave();
  bool RouteMouse(TMessage& message);
  TControl* GraphicChildFor(gdi::Point p) const;
  bool ForwardToGraphicChild(TMessage& message);
  void TrackMouseLeave();

  HWND handle_;
  user::WindowProc defaultProc_;  // the platform class's procedure (subclassed windows)
  bool ownClass_ = true;
  bool creating_ = false;
  bool destroyingHandle_ = false;
  std::vector<TControl*> controls_;  // children in control (z) order
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  int alignDisabled_ = 0;
  bool aligning_ = false;
  gdi::Font platformFont_;
  int lastClientWidth_ = -1;
  int lastClientHeight_ = -1;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TCanvas& Canvas() { return canvas_; }

 protected:
  // Draws the control on Canvas() during WM_PAINT (client coordinates).
  virtual void Paint() {}
  void PaintWindow(gdi::DeviceContext& dc) override;

 private:
  TCanvas canvas_;
};

}  // namespace classlib
