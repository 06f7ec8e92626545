// TbsSkinFrame: the non-visual component that replaces its form's native caption and border by
// the skin's frame. It takes the form's window procedure over (the take-over survives the
// window being made again), clears the caption style, sizes the non-client area from the
// skin's frame widths, paints it from the frame picture's bands, shapes the window with the
// mask's region, answers hit testing on the painted frame, paints the client background, and
// hands the skin data's change messages on to the form's skinned controls.
//
// The frame's active parts (caption, caption buttons, animations, user objects) are its frame
// objects (frame_objects.h); their commands go through the frame's commands interface
// (FrameCommands) to the frame's window behaviours: window states, roll-up, the system menu.
// What the frame keeps inside (its objects, hot object, menu and window state, timers) and the
// operations its objects use are reached through FrameInternals (frame_internals.h) only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/classlib/accessible.h"
#include "platform/classlib/application.h"
#include "platform/classlib/component.h"
#include "platform/classlib/control.h"
#include "platform/classlib/font.h"
#include "platform/classlib/form.h"
#include "platform/classlib/graphics.h"
#include "platform/classlib/set.h"
#include "platform/classlib/timer.h"
#include "platform/classlib/tray_icon.h"
#include "platform/gdi/region.h"
#include "skin/frame/frame_geometry.h"
#include "skin/data/skin_types.h"
#include "skin/frame/frame_shape.h"
#include "skin/menus/skin_menu.h"
#include "skin/menus/skin_menu_host.h"
#include "skin/menus/skin_popup_menu.h"

namespace classlib {
class TPopupMenu;
class TMenuItem;
}

namespace skin {

class TbsSkinData;
class TbsActiveSkinObject;
class TbsSkinHint;

enum TbsBorderIcon { biSystemMenu, biMinimize, biMaximize, biRollUp, biMinimizeToTray };
using TbsBorderIcons = classlib::TSet<TbsBorderIcon>;
const classlib::EnumInfo& SkinBorderIconsInfo();

enum class TbsFrameState { Normal = 0, Minimized = 1, Maximized = 2 };

// Events of the frame objects (IDName first).
using TbsMouseEnterEvent = std::function<void(const std::string& IDName)>;
using TbsMouseLeaveEvent = std::function<void(const std::string& IDName)>;
using TbsMouseDownEvent =
    std::function<void(const std::string& IDName, int X, int Y, gdi::Rect ObjectRect, classlib::TMouseButton Button)>;
using TbsMouseUpEvent = TbsMouseDownEvent;
using TbsMouseMoveEvent = std::function<void(const std::string& IDName, int X, int Y, gdi::Rect ObjectRect)>;
using TbsPaintEvent = std::function<void(const std::string& IDName, gdi::DeviceContext& Canvas, gdi::Rect ObjectRect)>;
using TbsActivateCustomObjectEvent = std::function<void(const std::string& IDName, bool& ObjectVisible)>;

// What the frame objects' commands ask of the window. The frame's own answers are its window
// behaviours (close, window states, roll-up, tray, system menu); a caller may install others.
class FrameCommands {
 public:
  virtual ~FrameCommands() = default;
  virtual void Close() = 0;
  virtual void ToggleMaximize() = 0;
  virtual void ToggleMinimize() = 0;
  virtual void ToggleRollUp() = 0;
  virtual void HideInTray() = 0;
  // The item whose children a system-menu button drops down (none: nothing drops down).
  virtual classlib::TMenuItem* SystemMenuItems() = 0;
};

class FrameInternals;
struct FrameInternalState;

// The public surface is what stored layouts and the program use: the published properties and
// events, the commands extension, the menu engine, and the window behaviours a caller (or its
// own FrameCommands) may run. The frame's objects and the rest of its own files come in through
// FrameInternals (frame_internals.h).
class TbsSkinFrame : public classlib::TComponent, public SkinMenuHost, public classlib::AccessibleObject {
 public:
  // The owner must be a form; any other owner throws classlib::EInvalidCast.
  explicit TbsSkinFrame(classlib::TComponent* owner);
  ~TbsSkinFrame() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }
  TbsSkinFrame(const TbsSkinFrame&) = delete;
  TbsSkinFrame& operator=(const TbsSkinFrame&) = delete;

  // ---- published properties ----
  TbsSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TbsSkinData* data);
  TbsSkinData* MenusSkinData() const { return menusSkinData_; }
  void SetMenusSkinData(TbsSkinData* data);
  TbsBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TbsBorderIcons icons);
  classlib::TPopupMenu* SystemMenu() const { return systemMenu_; }
  void SetSystemMenu(classlib::TPopupMenu* menu);
  classlib::TFont& DefCaptionFont() { return defCaptionFont_; }
  classlib::TFont& DefInActiveCaptionFont() { return defInActiveCaptionFont_; }
  classlib::TFont& DefMenuItemFont() { return defMenuItemFont_; }
  classlib::TBitmap& LogoBitMap() { return logoBitMap_; }
  bool ShowIcon() const { return showIcon_; }
  void SetShowIcon(bool value);
  bool HideCaptionButtons() const { return hideCaptionButtons_; }
  void SetHideCaptionButtons(bool value);
  int MaxMenuItemsInWindow() const { return maxMenuItemsInWindow_; }
  void SetMaxMenuItemsInWindow(int value) {
    if (value >= 0) maxMenuItemsInWindow_ = value;
  }
  int DefMenuItemHeight() const { return defMenuItemHeight_; }
  void SetDefMenuItemHeight(int value) {
    if (value > 0) defMenuItemHeight_ = value;
  }
  // The window's constant opacity (frame_fade.cpp); AlphaBlendAnimation fades the window in
  // when it is shown (to AlphaBlendValue with AlphaBlend, else to opaque).
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool value);
  std::uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(std::uint8_t value);
  // The application's tray icon (frame_tray.cpp). Setting one hides its icon (unless
  // AlwaysShowInTray), clears its minimize-to-tray flag and, when it has no popup menu, gives it
  // the frame's tray menu (and RestoreFromTray as its OnDblClick when that is unassigned).
  classlib::TTrayIcon* TrayIcon() const { return trayIcon_; }
  void SetTrayIcon(classlib::TTrayIcon* icon);
  // Shows the frame objects' hints while ShowObjectHint is on.
  TbsSkinHint* SkinHint() const { return skinHint_; }
  void SetSkinHint(TbsSkinHint* hint);

  bool UseDefaultSysMenu = true;
  bool UseFormCursorInNCArea = false;
  int ClientWidth = 0;
  int ClientHeight = 0;
  bool LogoBitMapTransparent = false;
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
  bool MaximizeOnFullScreen = false;
  bool Magnetic = false;
  std::uint8_t MagneticSize = 5;
  bool AlphaBlendAnimation = false;
  bool AlwaysShowInTray = false;
  bool AlwaysMinimizeToTray = false;
  bool ShowObjectHint = false;
  bool UseDefaultObjectHint = true;
  bool UseSkinFontInMenu = true;
  bool MenusAlphaBlend = false;
  bool MenusAlphaBlendAnimation = false;
  std::uint8_t MenusAlphaBlendValue = 200;

  classlib::TNotifyEvent OnChangeSkinData;
  classlib::TNotifyEvent OnActivate;
  classlib::TNotifyEvent OnDeActivate;
  classlib::TNotifyEvent OnChangeRollUpState;
  classlib::TNotifyEvent OnSkinMenuOpen;
  classlib::TNotifyEvent OnSkinMenuClose;
  classlib::TNotifyEvent OnMainMenuEnter;
  classlib::TNotifyEvent OnMainMenuExit;
  classlib::TNotifyEvent OnMinimizeToTray;
  classlib::TNotifyEvent OnRestoreFromTray;
  TbsMouseEnterEvent OnMouseEnterEvent;
  TbsMouseLeaveEvent OnMouseLeaveEvent;
  TbsMouseDownEvent OnMouseDownEvent;
  TbsMouseUpEvent OnMouseUpEvent;
  TbsMouseMoveEvent OnMouseMoveEvent;
  TbsPaintEvent OnPaintEvent;
  TbsActivateCustomObjectEvent OnActivateCustomObject;

  // ---- for the program ----
  // What the objects' commands do; null restores the frame's own window behaviours.
  void SetCommands(FrameCommands* commands);
  classlib::TCustomForm& OwnerForm() const { return *ownerForm_; }
  // The skin data is assigned and loaded: the frame is drawn from it.
  bool Skinned() const { return skinned_; }
  bool IsFormActive() const { return activeFlag_; }
  // The engine that shows every skinned menu of the form, with the frame's menu settings.
  TbsSkinMenu& SkinMenu();

  // ---- window behaviours (frame_states.cpp, frame_rollup.cpp, frame_tray.cpp,
  // frame_system_menu.cpp) ----
  TbsFrameState FrameState() const;
  void SetFrameState(TbsFrameState state);
  bool RolledUp() const;
  void SetRollUpState(bool rolled);
  // Minimizes the application to the tray and fires OnMinimizeToTray; does nothing while the
  // frame has no tray icon.
  void HideInTray();
  // Brings the application back from the tray and fires OnRestoreFromTray; does nothing while
  // the frame has no tray icon.
  void RestoreFromTray();
  // The items to show as the system menu, prepared for the current state: the SystemMenu's
  // items (with the standard ones added when UseDefaultSysMenu), else the frame's own menu's.
  classlib::TMenuItem* SystemMenuItems();
  // Shows the system menu at the screen point (x, y).
  void ShowSystemMenu(int x, int y);

  // Accessibility (frame_accessible.cpp): the caption's buttons as push buttons named by their
  // hints, under the form's element, and the open menus at the top.
  void FillAccessible(classlib::AccessibleBuilder& builder, int parent) override;
  // A button's default action: its command, or its menu.
  bool DoAccessibleAction(std::uint32_t part) override;

 protected:
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  void Loaded() override;

 private:
  friend class FrameInternals;

  // SkinMenuHost: how the form's skinned menus reach the engine.
  TbsSkinMenu& HostSkinMenu() override { return SkinMenu(); }
  TbsSkinData* HostMenusSkinData() const override { return menusSkinData_ != nullptr ? menusSkinData_ : skinData_; }
  void HostMenuClosed() override { MenuClosed(); }
  void HostMenuOpened() override { MenuOpened(); }

  // ---- skin, geometry, region, painting (skin_frame.cpp) ----
  void ChangeSkinData();
  void RefreshSkinnedState();
  void CalcFrameGeometry();
  void UpdateFrameRegion(bool layout);
  void DropRegion();
  int SkinHitTest(gdi::Point p) const;
  int DefaultHitTest(gdi::Point p) const;
  FrameHitState HitState(std::span<const gdi::Rect> captions) const;
  int MinFrameWidth() const;
  int MinFrameHeight() const;
  // The unskinned caption's height at the form's density.
  int DefaultCaptionHeight() const;
  int MaxFrameWidth() const;
  int MaxFrameHeight() const;
  FrameSizeRules SizeRules() const;
  bool Sizeable() const;
  bool ToolWindow() const;
  gdi::Point ScreenToFrame(gdi::Point screen) const;
  void PaintFrame();  // the non-client paint (skinned or unskinned)
  void PaintSkinFrame();
  void PaintDefaultFrame();
  gdi::Rect DefaultCaptionRect();
  void DrawObject(int index);
  void PollMouse();
  void NudgeWidth();
  void SendNcPaint();
  void ClearStyleCaption();

  // ---- the frame's window procedure (skin_frame_messages.cpp) ----
  void FrameWndProc(classlib::TMessage& message);
  void Old(classlib::TMessage& message) { savedWindowProc_(message); }
  void MenuPreStep(classlib::TMessage& message);
  // HandleMessage gives each message to one handler. A handler answers true when it handled
  // the message completely (its Result set), false to pass it on to the old procedure.
  bool HandleMessage(classlib::TMessage& message);
  bool HandleCreate(classlib::TMessage& message);
  bool HandleSize(classlib::TMessage& message);
  bool HandleDpiChanged(classlib::TMessage& message);
  bool HandleActivate(classlib::TMessage& message);
  bool HandleSetText(classlib::TMessage& message);
  bool HandleEraseBackground(classlib::TMessage& message);
  bool HandleShowWindow(classlib::TMessage& message);
  bool HandleSetCursor(classlib::TMessage& message);
  bool HandleGetMinMaxInfo(classlib::TMessage& message);
  bool HandleSysCommand(classlib::TMessage& message);
  void HandleNcCalcSize(classlib::TMessage& message);
  bool HandleNcHitTest(classlib::TMessage& message);
  bool HandleNcPaint(classlib::TMessage& message);
  bool HandleNcActivate(classlib::TMessage& message);
  bool HandleSyncPaint(classlib::TMessage& message);
  bool HandleSizing(classlib::TMessage& message);
  bool HandleMoving(classlib::TMessage& message);
  bool HandleEnterSizeMove();
  bool HandleExitSizeMove();
  bool HandleSkinDataBeforeChange(classlib::TMessage& message);
  bool HandleSkinDataChanged(classlib::TMessage& message);
  bool HandleNcMouseMove(classlib::TMessage& message);
  bool HandleNcLeftButtonDown(classlib::TMessage& message);
  bool HandleNcButtonUp(classlib::TMessage& message, classlib::TMouseButton button);
  bool HandleNcDoubleClickOrRightPress(classlib::TMessage& message);
  bool HandleButtonUp(classlib::TMessage& message);
  gdi::Point FramePoint(const classlib::TMessage& message) const;
  void StopTimers();

  // ---- frame objects (skin_frame_objects.cpp) ----
  void CreateFrameObjects();
  void CreateDefaultButtons();
  void ApplyBorderIcons();
  void UpdateObjectHints();
  // Places the objects for the window's size (FrameObjectRects, frame_object_layout.h).
  void LayoutFrameObjects();
  void TestHotObject(gdi::Point p, bool inFrame = true);
  void ObjectMouseDown(classlib::TMouseButton button, gdi::Point p);
  void ObjectMouseUp(classlib::TMouseButton button, gdi::Point p);
  void ObjectMouseMove(gdi::Point p);
  void ObjectDblClick();
  void ResetObjects();
  void UpdateCaptionActive(bool redraw);
  void BlendStep();
  void AnimationStep();
  void StartAnimationTimer();
  // The caption objects' rectangles (HTCAPTION zones).
  std::vector<gdi::Rect> CaptionRects() const;
  int IndexOf(const TbsActiveSkinObject& object) const;
  void DrawObjectOf(const TbsActiveSkinObject& object);
  void RunCommand(TbsSkinCommand command);
  // Drops the children of items down below (or above) the object through the frame's menu
  // engine; the object's button stays down until the menu closes.
  void TrackObjectMenu(TbsActiveSkinObject& object, classlib::TMenuItem* items, bool upward);

  // ---- the form's small icon (frame_icon.cpp) ----
  // The form's icon at the small-icon size, made on first use; false when the form has none.
  bool HasSmallIcon();
  // The small icon scaled to r, its see-through pixels left out.
  void DrawSmallIcon(gdi::DeviceContext& dc, const gdi::Rect& r);

  // ---- window states and roll-up (frame_states.cpp, frame_rollup.cpp) ----
  // The top-left of this form's caption bar when it is minimized (not the main form).
  gdi::Point MinimizedPosition() const;
  // A double-click on the caption: restore, maximize or toggle the roll-up by the form's state.
  void CaptionDblClick();
  // The magnetic top-left for a window of the given size proposed at topLeft, snapped to the
  // work area's edges within MagneticSize (frame_snapping.cpp).
  gdi::Point SnapToEdges(gdi::Point topLeft, gdi::Size size) const;
  // A move loop's proposed rectangle (WM_MOVING): kept while maximized, else snapped when
  // Magnetic.
  void MovingRect(gdi::Rect& proposed) const;
  // Showing with AlphaBlend or AlphaBlendAnimation: fully transparent, fade-in timer started;
  // hiding with AlphaBlend: the layered style goes (frame_fade.cpp).
  void ShowLayered(bool showing);
  // The fade-in on the fade-in timer. False when the window was closed meanwhile (pending
  // messages are handled before the fade).
  bool FadeInStep();

  // ---- menus (frame_system_menu.cpp, frame_menu_state.cpp, frame_tray.cpp) ----
  // The frame's own system menu, made on first use, shown when there is no SystemMenu.
  classlib::TPopupMenu& DefaultSystemMenu();
  // Made with the frame: "TRAY_BSF_RESTORE" (restore from the tray), a separator and
  // "TRAY_BSF_CLOSE" (close the form, Alt+F4), with the built-in captions.
  void CreateTrayMenu();
  // Bookkeeping around the skinned menus the frame shows: entering and leaving the menu state.
  void MenuOpened();
  void MenuClosed();
  // Ends the main menu bar's menu mode (closing a skinned menu still showing).
  void LeaveMainMenu();
  void InstallAppMessageHandler();
  void RestoreAppMessageHandler();
  void AppMessage(user::MSG& msg, bool& handled);
  void RouteMenuKey(user::UINT key);
  void SysCommandKeyMenu(classlib::TMessage& message);

  classlib::TCustomForm* ownerForm_ = nullptr;
  classlib::TWndMethod savedWindowProc_;
  TbsSkinData* skinData_ = nullptr;
  TbsSkinData* menusSkinData_ = nullptr;
  classlib::TPopupMenu* systemMenu_ = nullptr;
  TbsSkinHint* skinHint_ = nullptr;
  TbsBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize, biRollUp};
  classlib::TFont defCaptionFont_;
  classlib::TFont defInActiveCaptionFont_;
  classlib::TFont defMenuItemFont_;
  classlib::TBitmap logoBitMap_;
  bool showIcon_ = false;
  bool smallIconMade_ = false;
  gdi::Bitmap smallIcon_;
  gdi::Bitmap smallIconMask_;
  bool alphaBlend_ = false;
  std::uint8_t alphaBlendValue_ = 200;
  bool hideCaptionButtons_ = false;
  int maxMenuItemsInWindow_ = 0;
  int defMenuItemHeight_ = 20;

  // Objects, hot object, menu state, window state and timers (frame_internals.h).
  std::unique_ptr<FrameInternalState> state_;
  bool skinned_ = false;
  bool activeFlag_ = false;
  bool inSizeMove_ = false;
  bool fullWindowDrag_ = false;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  FrameSkinInfo skinInfo_;
  FrameGeometry geometry_;
  FrameBands paintBands_;  // rebuilt on every non-client paint; kept for their memory only
  std::optional<gdi::Region> frameRegion_;
  FrameShape shape_;
  TbsSkinMenu* skinMenu_ = nullptr;  // owned as a component
  classlib::TPopupMenu* defaultSystemMenu_ = nullptr;  // owned as a component, made on first use
  classlib::TTrayIcon* trayIcon_ = nullptr;
  TbsSkinPopupMenu* trayMenu_ = nullptr;  // owned as a component
  bool appHandlerInstalled_ = false;
  std::unique_ptr<FrameCommands> ownCommands_;
  FrameCommands* commands_ = nullptr;
};

}  // namespace skin
