// The frame's window procedure: every message of the form passes the menu pre-step, then the
// frame's own handling; "old" is the form's procedure from before the frame took it over.
#include <algorithm>

#include "platform/classlib/canvas.h"
#include "platform/user/api.h"
#include "platform/user/dpi.h"
#include "skin/data/platform_helpers.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_types.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/frame_painter.h"
#include "skin/frame/skin_control_relay.h"
#include "skin/frame/skin_frame.h"
#include "skin/frame/skin_hint.h"
#include "skin/menus/skin_menu_messages.h"

namespace skin {

using classlib::TMessage;
using user::HWND;
using user::LPARAM;
using user::LRESULT;
using user::UINT;
namespace u = user;

namespace {

// Lists the moves, sizings, activations, focus losses, mouse presses and child notifications after
// which an open menu or a shown hint must go away. Every other message skips the menu pre-step.
bool IsMenuPreStepMessage(UINT msg) {
  switch (msg) {
    case u::WM_MOVE:
    case u::WM_SIZE:
    case u::WM_ACTIVATE:
    case u::WM_KILLFOCUS:
    case u::WM_CANCELMODE:
    case u::WM_MOUSEACTIVATE:
    case u::WM_NCLBUTTONDOWN:
    case u::WM_NCRBUTTONDOWN:
    case u::WM_NCMBUTTONDOWN:
    case u::WM_LBUTTONDOWN:
    case u::WM_RBUTTONDOWN:
    case u::WM_MBUTTONDOWN:
    case u::WM_PARENTNOTIFY: return true;
    default: return false;
  }
}

// WM_SETCURSOR with the form's cursor over the frame: sizing codes stay, everything else is
// the client area.
LPARAM FormCursorHitCode(LPARAM lParam) {
  // The hit code is read as a signed 16-bit value because some codes are negative. A low word of
  // 0xFFFE becomes -2, matches nothing, and is turned into HTCLIENT.
  const int hit = std::int16_t(u::LOWORD(std::uintmax_t(lParam)));
  // Only the client code and the eight border sizing codes, HTLEFT through HTBOTTOMRIGHT, survive.
  // For example, HTCAPTION over the title bar becomes HTCLIENT, so the form's cursor shows there,
  // while HTLEFT keeps the sizing arrow. The high word, the mouse message, is passed on unchanged.
  const bool keep = hit == u::HTCLIENT || (hit >= u::HTLEFT && hit <= u::HTBOTTOMRIGHT);
  const int code = keep ? hit : int(u::HTCLIENT);
  return u::MAKELPARAM(code, u::HIWORD(std::uintmax_t(lParam)));
}

}  // namespace

// Runs for every message before the frame's own handling, including messages the frame then
// handles completely.
void TbsSkinFrame::MenuPreStep(TMessage& message) {
  if (!IsMenuPreStepMessage(message.Msg)) return;
  if (ShowObjectHint && skinHint_ != nullptr) skinHint_->HideHint();
  // A shown skin menu is closed directly. If the state still records an open menu that is not
  // showing, only the frame's menu-closed handling runs.
  if (skinMenu_->Showing()) {
    skinMenu_->CloseMenu();
  } else if (state_->MenuOpen) {
    MenuClosed();
  }
}

void TbsSkinFrame::FrameWndProc(TMessage& message) {
  MenuPreStep(message);
  // Messages that HandleMessage leaves unhandled go to the form's previous procedure.
  if (!HandleMessage(message)) Old(message);
}

void TbsSkinFrame::HandleNcCalcSize(TMessage& message) {
  // A nonzero wParam means lParam holds NCCALCSIZE_PARAMS, whose first rectangle is the proposed
  // window rectangle to be turned into the client rectangle. A zero wParam means lParam is a plain
  // rectangle.
  gdi::Rect* r = message.WParam ? &u::fromLParam<u::NCCALCSIZE_PARAMS>(message.LParam)->rgrc[0]
                                : u::fromLParam<gdi::Rect>(message.LParam);
  message.Result = 0;
  // A borderless form keeps the rectangle as given, so the client area covers the whole window.
  // Result 0 is returned in every case.
  if (r == nullptr || ownerForm_->BorderStyle() == classlib::bsNone) return;
  if (skinned_) {
    // The frame geometry is recalculated on each calculation, before the client rectangle is
    // derived from the skin.
    CalcFrameGeometry();
    *r = SkinnedClientRect(skinInfo_, *r);
  } else {
    *r = DefaultClientRect(*r, ToolWindow(), ownerForm_->Dpi());
  }
}

// A point of a mouse message (screen coordinates in lParam) in window coordinates.
gdi::Point TbsSkinFrame::FramePoint(const TMessage& message) const {
  return ScreenToFrame(u::pointFromLParam(message.LParam));
}

void TbsSkinFrame::StopTimers() {
  // All three timers are stopped. Each pointer is dereferenced without a check, so the state must
  // already hold them.
  for (classlib::TTimer* timer : {state_->PollTimer, state_->BlendTimer, state_->AnimationTimer}) {
    timer->SetEnabled(false);
  }
}

// The window moved to another density: the form scales its layout first, then the skins are
// worn at the new factor, the client area keeping the size the form gave it (what controls take
// from the skin, fonts and fixed heights, then comes from the scaled skin and is not scaled
// twice).
bool TbsSkinFrame::HandleDpiChanged(TMessage& message) {
  Old(message);
  classlib::TCustomForm& form = *ownerForm_;
  // The client size is read after the previous procedure has scaled the form, so it is the new,
  // scaled size.
  const int clientWidth = form.ClientWidth(), clientHeight = form.ClientHeight();
  const double factor = user::ScaleFactorOf(u::LOWORD(message.WParam));
  for (TbsSkinData* data : {skinData_, menusSkinData_})
    if (data != nullptr) data->SetScaleFactor(factor);
  // Setting the client size again after the skins change their factor resizes the window around
  // that client area, since the skinned borders may now be thicker or thinner.
  form.SetClientWidth(clientWidth);
  form.SetClientHeight(clientHeight);
  return true;
}

// True when the message was handled completely (its Result set); otherwise the caller passes it
// to the old procedure. Handlers that run "old" first do so themselves and answer true.
bool TbsSkinFrame::HandleMessage(TMessage& message) {
  switch (message.Msg) {
    case u::WM_CREATE: return HandleCreate(message);
    // The timers stop before the window goes away. The message still reaches the previous
    // procedure.
    case u::WM_DESTROY: StopTimers(); return false;
    case u::WM_SIZE: return HandleSize(message);
    case u::WM_ACTIVATE: return HandleActivate(message);
    case u::WM_SETTEXT: return HandleSetText(message);
    case u::WM_ERASEBKGND: return HandleEraseBackground(message);
    case u::WM_SHOWWINDOW: return HandleShowWindow(message);
    // The fade-in may end with the window closed: then there is no old procedure to call.
    case u::WM_TIMER: return message.WParam == kFadeInTimer && !FadeInStep();
    case u::WM_SETCURSOR: return HandleSetCursor(message);
    case u::WM_GETMINMAXINFO: return HandleGetMinMaxInfo(message);
    // The non-client size is always answered by the frame and never by the previous procedure.
    case u::WM_NCCALCSIZE: HandleNcCalcSize(message); return true;
    case u::WM_NCHITTEST: return HandleNcHitTest(message);
    case u::WM_NCPAINT: return HandleNcPaint(message);
    case u::WM_NCACTIVATE: return HandleNcActivate(message);
    case u::WM_SYNCPAINT: return HandleSyncPaint(message);
    case u::WM_SYSCOMMAND: return HandleSysCommand(message);
    case u::WM_SIZING: return HandleSizing(message);
    case u::WM_MOVING: return HandleMoving(message);
    case u::WM_ENTERSIZEMOVE: return HandleEnterSizeMove();
    case u::WM_EXITSIZEMOVE: return HandleExitSizeMove();
    case u::WM_DPICHANGED: return HandleDpiChanged(message);
    case WM_SKINDATA_BEFORE_CHANGE: return HandleSkinDataBeforeChange(message);
    case WM_SKINDATA_CHANGED: return HandleSkinDataChanged(message);
    // The skin's strings changed, so the hint texts are refreshed. The message still continues to
    // the previous procedure.
    case WM_SKINDATA_STRINGS_CHANGED: UpdateObjectHints(); return false;
    case WM_SKINMENU_CLOSED: MenuClosed(); return false;
    case u::WM_NCMOUSEMOVE: return HandleNcMouseMove(message);
    case u::WM_NCLBUTTONDOWN: return HandleNcLeftButtonDown(message);
    case u::WM_NCLBUTTONUP: return HandleNcButtonUp(message, classlib::mbLeft);
    case u::WM_NCLBUTTONDBLCLK:
    case u::WM_NCRBUTTONDOWN:
    case u::WM_NCRBUTTONDBLCLK: return HandleNcDoubleClickOrRightPress(message);
    case u::WM_NCRBUTTONUP: return HandleNcButtonUp(message, classlib::mbRight);
    case u::WM_LBUTTONUP:
    case u::WM_RBUTTONUP: return HandleButtonUp(message);
    default: return false;
  }
}

// ---- the window ----

bool TbsSkinFrame::HandleCreate(TMessage& message) {
  // The previous procedure runs first so the window exists before its caption style is cleared.
  Old(message);
  ClearStyleCaption();
  return true;
}

bool TbsSkinFrame::HandleSize(TMessage& message) {
  // During a full-window drag, the frame region is updated by HandleSizing instead. Here only a
  // logo forces a client repaint, and the message goes on to the previous procedure.
  if (inSizeMove_ && fullWindowDrag_) {
    if (!logoBitMap_.Empty()) ownerForm_->Invalidate();
    return false;
  }
  Old(message);
  if (!ownerForm_->HandleAllocated()) return true;
  // The frame size comes from the real window rectangle and not from the message, so it includes
  // the non-client area.
  const gdi::Rect bounds = u::GetWindowRect(ownerForm_->WindowHandle());
  frameWidth_ = bounds.width();
  frameHeight_ = bounds.height();
  if (!skinned_) {
    SendNcPaint();
  } else if (frameWidth_ >= MinFrameWidth() && frameHeight_ >= MinFrameHeight()) {
    UpdateFrameRegion(true);
  }
  if (alphaBlend_ && alphaBlendValue_ != 255 && HasLayeredWindows()) {
    // A see-through window shows its whole new look at once.
    SendNcPaint();
    ownerForm_->Invalidate();
  }
  // The logo is drawn as part of the client background by EraseClientBackground, so any size
  // change repaints the client area.
  if (!logoBitMap_.Empty()) ownerForm_->Invalidate();
  return true;
}

bool TbsSkinFrame::HandleActivate(TMessage& message) {
  Old(message);
  SendNcPaint();
  // Hover and press states of buttons and animations are cleared before the caption takes the
  // form's new active state.
  ResetObjects();
  UpdateCaptionActive(true);
  return true;
}

bool TbsSkinFrame::HandleSetText(TMessage& message) {
  Old(message);
  if (ownerForm_->BorderStyle() != classlib::bsNone) SendNcPaint();
  return true;
}

bool TbsSkinFrame::HandleEraseBackground(TMessage& message) {
  auto* dc = u::fromWParam<gdi::DeviceContext>(message.WParam);
  if (const HWND h = ownerForm_->WindowHandle(); dc != nullptr && h) {
    const gdi::Rect client = u::GetClientRect(h);
    EraseClientBackground(*dc, skinData_, client.width(), client.height(), &logoBitMap_, LogoBitMapTransparent);
  }
  // Result 1 reports the background as erased even when no device context or window was available,
  // so the system never fills it itself.
  message.Result = 1;
  return true;
}

bool TbsSkinFrame::HandleShowWindow(TMessage& message) {
  // Layering is set before the window appears or disappears. Returning false lets the previous
  // procedure carry out the show itself.
  ShowLayered(message.WParam != 0);
  if (message.WParam != 0) NudgeWidth();
  return false;
}

bool TbsSkinFrame::HandleSetCursor(TMessage& message) {
  // lParam is rewritten before the previous procedure picks the cursor, so the default handling
  // sees the adjusted hit code.
  if (UseFormCursorInNCArea) message.LParam = FormCursorHitCode(message.LParam);
  return false;
}

bool TbsSkinFrame::HandleGetMinMaxInfo(TMessage& message) {
  const bool hasWindow = bool(ownerForm_->WindowHandle());  // as it was before "old" ran
  Old(message);
  auto* info = u::fromLParam<u::MINMAXINFO>(message.LParam);
  if (info != nullptr) {
    // The minimum tracking size always comes from the skin. The maximum tracking size is only set
    // once the form has a window.
    info->ptMinTrackSize = {MinFrameWidth(), MinFrameHeight()};
    if (hasWindow) info->ptMaxTrackSize = {MaxFrameWidth(), MaxFrameHeight()};
  }
  return true;
}

bool TbsSkinFrame::HandleSysCommand(TMessage& message) {
  // The low four bits of the command word are masked off before comparing. Only the keyboard menu
  // command, from Alt or F10, is taken over, and it never reaches the previous procedure.
  if ((message.WParam & 0xFFF0) != u::SC_KEYMENU) return false;
  SysCommandKeyMenu(message);
  return true;
}

// ---- the non-client area ----

bool TbsSkinFrame::HandleNcHitTest(TMessage& message) {
  const gdi::Point p = FramePoint(message);
  // kHtObject marks a point over one of the frame's objects.
  message.Result = skinned_ ? SkinHitTest(p) : DefaultHitTest(p);
  // The first hit on an object tests the hot object at once and starts the poll timer. While that
  // timer runs, later hit tests do not test again.
  if (message.Result == kHtObject && !state_->PollTimer->Enabled()) {
    TestHotObject(p);
    state_->PollTimer->SetEnabled(true);
  }
  return true;
}

bool TbsSkinFrame::HandleNcPaint(TMessage& message) {
  // The whole non-client area is painted by the frame. Because the previous procedure never runs,
  // the system frame is not drawn.
  PaintFrame();
  message.Result = 0;
  return true;
}

bool TbsSkinFrame::HandleNcActivate(TMessage& message) {
  // The active flag is recorded before the repaint, so the frame is painted in the new state.
  activeFlag_ = message.WParam != 0;
  // Result 1 lets the activation change go ahead. The previous procedure is skipped, so the system
  // does not draw its own caption.
  message.Result = 1;
  if (ownerForm_->BorderStyle() == classlib::bsNone) {
    UpdateCaptionActive(false);
  } else {
    SendNcPaint();
    UpdateCaptionActive(true);
  }
  return true;
}

bool TbsSkinFrame::HandleSyncPaint(TMessage& message) {
  // Only a rolled-up window repaints its frame here. Otherwise the message goes to the previous
  // procedure.
  if (!RolledUp()) return false;
  SendNcPaint();
  message.Result = 0;
  return true;
}

// ---- moving and sizing ----

bool TbsSkinFrame::HandleSizing(TMessage& message) {
  // Outside a full-window drag, sizing is left entirely to the previous procedure.
  if (!(inSizeMove_ && fullWindowDrag_)) return false;
  Old(message);
  const auto* proposed = u::fromLParam<const gdi::Rect>(message.LParam);
  if (proposed == nullptr) return true;
  frameWidth_ = proposed->width();
  frameHeight_ = proposed->height();
  // The minimum-size check uses the form's current size, while the frame size above comes from the
  // proposed rectangle.
  if (skinned_ && ownerForm_->Width() >= MinFrameWidth() && ownerForm_->Height() >= MinFrameHeight()) {
    UpdateFrameRegion(true);
  }
  return true;
}

bool TbsSkinFrame::HandleMoving(TMessage& message) {
  // MovingRect receives the proposed rectangle by reference before the previous procedure sees it.
  if (auto* proposed = u::fromLParam<gdi::Rect>(message.LParam); proposed != nullptr) MovingRect(*proposed);
  return false;
}

bool TbsSkinFrame::HandleEnterSizeMove() {
  ResetObjects();
  state_->PollTimer->SetEnabled(false);
  // The value -1 means no object. Nothing stays hot or captured while the window is dragged.
  state_->HotObject = state_->CapturedObject = -1;
  inSizeMove_ = true;
  // The full-window drag setting is read anew at the start of each drag.
  fullWindowDrag_ = u::GetDragFullWindows();
  return false;
}

// inSizeMove_ stays set here. It is cleared when the caption press that began the drag returns in
// HandleNcLeftButtonDown.
bool TbsSkinFrame::HandleExitSizeMove() {
  state_->PollTimer->SetEnabled(false);
  state_->ForgetHotObject();
  if (skinned_) SendNcPaint();
  return false;
}

// ---- skin changes ----

bool TbsSkinFrame::HandleSkinDataBeforeChange(TMessage& message) {
  auto* announcing = reinterpret_cast<TbsSkinData*>(message.WParam);
  // Only an announcement from the frame's own skin data tears anything down. A change to the menus
  // skin passes by untouched and is not relayed.
  if (announcing != nullptr && announcing == skinData_) {
    skinned_ = false;
    StopTimers();
    // The objects built from the skin's records are dropped before those records change.
    // CreateFrameObjects rebuilds them from the new skin.
    state_->FrameObjects.clear();
    state_->ForgetHotObject();
    RelaySkinChange(*ownerForm_, message.Msg, announcing);
  }
  return false;
}

bool TbsSkinFrame::HandleSkinDataChanged(TMessage& message) {
  auto* announcing = reinterpret_cast<TbsSkinData*>(message.WParam);
  if (announcing != nullptr && announcing == skinData_) ChangeSkinData();
  // Unlike the before-change message, the changed notice is relayed to the form's controls
  // whichever skin announced it.
  RelaySkinChange(*ownerForm_, message.Msg, announcing);
  return false;
}

// ---- the mouse on the frame's objects ----

bool TbsSkinFrame::HandleNcMouseMove(TMessage& message) {
  Old(message);
  ObjectMouseMove(FramePoint(message));
  return true;
}

bool TbsSkinFrame::HandleNcLeftButtonDown(TMessage& message) {
  // The point and hit code are taken before the previous procedure runs. For a caption press that
  // procedure runs the whole move loop.
  const gdi::Point p = FramePoint(message);
  const bool caption = LRESULT(message.WParam) == u::HTCAPTION;
  Old(message);
  // A drag has just ended inside the previous procedure. The flag is cleared, and no object sees
  // this press.
  if (inSizeMove_) {
    inSizeMove_ = false;
    return true;
  }
  TestHotObject(p);
  ObjectMouseDown(classlib::mbLeft, p);
  // A caption object is not kept captured after a press on the caption itself.
  if (caption) state_->CapturedObject = -1;
  return true;
}

bool TbsSkinFrame::HandleNcButtonUp(TMessage& message, classlib::TMouseButton button) {
  Old(message);
  ObjectMouseUp(button, FramePoint(message));
  return true;
}

bool TbsSkinFrame::HandleNcDoubleClickOrRightPress(TMessage& message) {
  const gdi::Point p = FramePoint(message);
  const bool caption = LRESULT(message.WParam) == u::HTCAPTION;
  // Only a double-click on the left button counts as left; a right press and a right double-click
  // both count as right.
  const auto button = message.Msg == u::WM_NCLBUTTONDBLCLK ? classlib::mbLeft : classlib::mbRight;
  Old(message);
  TestHotObject(p);
  ObjectMouseDown(button, p);
  if (message.Msg == u::WM_NCLBUTTONDBLCLK) ObjectDblClick();
  if (!caption) return true;
  state_->CapturedObject = -1;
  if (message.Msg == u::WM_NCLBUTTONDBLCLK) {
    // A double-click on the caption goes to CaptionDblClick, and a right press on the caption
    // opens the system menu at the cursor. Neither happens for presses over other parts.
    CaptionDblClick();
  } else if (message.Msg == u::WM_NCRBUTTONDOWN) {
    const gdi::Point cursor = u::GetCursorPos();
    ShowSystemMenu(cursor.x, cursor.y);
  }
  return true;
}

bool TbsSkinFrame::HandleButtonUp(TMessage& message) {
  Old(message);
  // Button-ups arrive as client messages while the frame holds mouse capture. The point (-1, -1)
  // lies outside every object, so the captured object is released without a click landing on it.
  ObjectMouseUp(message.Msg == u::WM_LBUTTONUP ? classlib::mbLeft : classlib::mbRight, {-1, -1});
  return true;
}

}  // namespace skin
