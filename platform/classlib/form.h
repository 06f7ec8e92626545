// Forms: top-level windows holding controls. A form has a border style and border icons, a
// caption, a position and client size, colour, font and icon; it is shown, hidden and closed
// (asking OnCloseQuery first), remembers its active control and tells every control on it when
// the focus moves (CM_FOCUSCHANGED). Its window procedure can be taken over through
// WindowProc like any control's, and RecreateWnd makes its window again from its properties
// (a frame component that changes the window's styles relies on both). OnShortCut lets a
// component see key presses before the focused control does (IsShortCut).
//
// A form class made for a stored layout (TForm1) publishes its component fields and the
// methods its events bind to; InitInheritedComponent reads the layout resource named like the
// class into the form. TApplication::CreateForm does that for every form it creates.
#pragma once

#include <functional>
#include <vector>

#include "platform/classlib/graphics.h"
#include "platform/classlib/win_control.h"

namespace classlib {

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
const EnumInfo& FormBorderStyleInfo();
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
const EnumInfo& BorderIconsInfo();
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };
const EnumInfo& PositionInfo();
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
const EnumInfo& WindowStateInfo();
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = std::function<void(TMessage& Msg, bool& Handled)>;

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  // Every form that exists, in creation order.
  static const std::vector<TCustomForm*>& AllForms();

  // Reads the layout resource named like the form's class, when there is one.
  void InitInheritedComponent();

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  TPicture& Icon() { return icon_; }
  // Kept for components that switch them off; forms neither scroll nor size to their contents.
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value) { autoScroll_ = value; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value) { autoSize_ = value; }
  TCanvas& Canvas() { return canvas_; }

  void SetClientWidth(int value) override;
  void SetClientHeight(int value) override;
  int StoredClientWidth() const { return ClientWidth(); }
  int StoredClientHeight() const { return ClientHeight(); }

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  bool Active() const { return active_; }

  void SetVisible(bool visible) override;
  // Shows the form and brings it to the front.
  void Show();
  void Close();
  // OnCloseQuery's answer (true without a handler).
  virtual bool CloseQuery();
  // Frees the form once the messages now queued have been handled.
  void Release();

  // Called by a control of this form that received the focus.
  virtual void FocusChanged(TWinControl* control);
  // Whether a key press is a short-cut of this form (OnShortCut may say so).
  virtual bool IsShortCut(TMessage& message);

  void WndProc(TMessage& message) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TShortCutEvent OnShortCut;

  bool HasParent() const override { return false; }
  void Loaded() override;

  // The pixel density the form is laid out for: the desktop's when the form is made, its
  // window's after a WM_DPICHANGED. A form read from a layout at another density than 96
  // reads the layout's lengths scaled and then scales its controls' bounds and its client
  // size (see density_scaling.h).
  int Dpi() const { return dpi_; }
  // Scales every component's length properties, the controls' bounds and the form's client
  // size from the density the form is laid out for to another, and takes that density.
  void ScaleForDpi(int dpi);

 protected:
  void DescribeAccessible(AccessibleElement& element) override;
  // The parts of the form's non-visual components first (the frame's buttons), then its controls.
  void FillAccessibleParts(AccessibleBuilder& builder, int self) override;
  void CreateParams(TCreateParams& params) override;
  void CreateWindowHandleDone() override;
  void PaintWindow(gdi::DeviceContext& dc) override;
  void Notification(TComponent* component, TOperation operation) override;
  virtual void DoClose(TCloseAction& action);

 private:
  void PlaceOnScreen();
  // Moves the window into the desktop's work area, its top-left corner at least (window_placement.h).
  void KeepInWorkArea();
  // Sizes the window so that its client area has the stored ClientWidth/ClientHeight.
  void ApplyStoredClientSize();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDesigned;
  TWindowState windowState_ = wsNormal;
  TPicture icon_;
  TCanvas canvas_;
  TWinControl* activeControl_ = nullptr;
  bool active_ = false;
  void HandleDpiChanged(TMessage& message);
  void ScaleBounds(int from, int to);

  int dpi_;
  int pendingClientWidth_ = -1;
  int pendingClientHeight_ = -1;
  bool placed_ = false;
  bool autoScroll_ = false;
  bool autoSize_ = false;
};

// The form class stored layouts name; applications derive their forms from it.
class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }
};

}  // namespace classlib
