// The frame's own way into a TbsSkinFrame, past its public surface: what the frame keeps about
// its objects, its menus and its window state (FrameInternalState), and FrameInternals, the one
// class the frame lets in. The frame objects (frame_objects.h) draw, run commands and drop menus
// down through it; the frame's tests and benchmarks look at the hot object, the menu state and
// the layout through it. Code outside skin/frame uses the public surface of skin_frame.h only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/classlib/application.h"
#include "platform/classlib/timer.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/region.h"
#include "skin/frame/frame_geometry.h"
#include "skin/frame/skin_frame.h"

namespace skin {

class TbsActiveSkinObject;

// The window's own timer (WM_TIMER) that starts the fade-in once the window shows (frame_fade.cpp).
inline constexpr user::UINT_PTR kFadeInTimer = 1;

struct FrameInternalState {
  // The frame objects in the order of the skin's [SKINOBJECTS] list, or the unskinned frame's
  // default buttons. The three indexes point into it; -1 is none.
  std::vector<std::unique_ptr<TbsActiveSkinObject>> FrameObjects;
  int HotObject = -1;
  int PrevHotObject = -1;
  int CapturedObject = -1;
  void ForgetHotObject() { HotObject = PrevHotObject = CapturedObject = -1; }
  // The object at index; null for -1 and for an index past the list.
  TbsActiveSkinObject* ObjectAt(int index) const {
    return index >= 0 && index < int(FrameObjects.size()) ? FrameObjects[std::size_t(index)].get() : nullptr;
  }

  // A skinned menu opened through the frame is showing.
  bool MenuOpen = false;
  // The menu mode of a skinned main menu bar is on (the tool has no main menu bar).
  bool MainMenuOpen = false;
  // The application's message handler from before the frame installed its own for an open menu.
  classlib::TMessageEvent SavedAppMessageHandler;

  // The frame carries out minimize, maximize and restore by the form's bounds and keeps its own
  // state; the form's window state stays normal (only the main form's minimize is the
  // application's). RestoreBounds is where a restore returns to; none while the frame is normal.
  TbsFrameState FrameState = TbsFrameState::Normal;
  std::optional<gdi::Rect> RestoreBounds;
  bool RolledUp = false;
  bool RolledUpWhileMaximized = false;
  int HeightBeforeRollUp = 0;

  // Owned as components of the frame: the 50 ms pointer poll, the 20 ms blend steps of the
  // objects, the 25 ms animation frames.
  classlib::TTimer* PollTimer = nullptr;
  classlib::TTimer* BlendTimer = nullptr;
  classlib::TTimer* AnimationTimer = nullptr;
};

class FrameInternals {
 public:
  explicit FrameInternals(TbsSkinFrame& frame) : frame_(frame) {}

  FrameInternalState& State() const { return *frame_.state_; }

  // The layout of the current skin and size.
  const FrameSkinInfo& SkinInfo() const { return frame_.skinInfo_; }
  const FrameGeometry& Geometry() const { return frame_.geometry_; }
  const std::optional<gdi::Region>& FrameRegion() const { return frame_.frameRegion_; }
  void UpdateFrameRegion(bool layout) const { frame_.UpdateFrameRegion(layout); }
  int SkinHitTest(gdi::Point p) const { return frame_.SkinHitTest(p); }
  std::vector<gdi::Rect> CaptionRects() const { return frame_.CaptionRects(); }

  // What the objects ask of their frame.
  void DrawObject(int index) const { frame_.DrawObject(index); }
  void DrawObjectOf(const TbsActiveSkinObject& object) const { frame_.DrawObjectOf(object); }
  void TestHotObject(gdi::Point p) const { frame_.TestHotObject(p); }
  void StartAnimationTimer() const { frame_.StartAnimationTimer(); }
  FrameCommands& Commands() const { return *frame_.commands_; }
  void RunCommand(TbsSkinCommand command) const { frame_.RunCommand(command); }
  void TrackObjectMenu(TbsActiveSkinObject& object, classlib::TMenuItem* items, bool upward) const {
    frame_.TrackObjectMenu(object, items, upward);
  }
  bool HasSmallIcon() const { return frame_.HasSmallIcon(); }
  void DrawSmallIcon(gdi::DeviceContext& dc, const gdi::Rect& r) const { frame_.DrawSmallIcon(dc, r); }

  // The menus the frame makes: the system menu without a SystemMenu, and the tray icon's menu.
  classlib::TPopupMenu& DefaultSystemMenu() const { return frame_.DefaultSystemMenu(); }
  TbsSkinPopupMenu& TrayMenu() const { return *frame_.trayMenu_; }

 private:
  TbsSkinFrame& frame_;
};

}  // namespace skin
