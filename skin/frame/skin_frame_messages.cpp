// The frame's window procedure: every message of the form passes the menu pre-step, then the
// frame's own handling; "old" is the form's procedure from before the frame took it over.
#include <algorithm>

#include "platform/classlib/canvas.h"
#include "platform/user/api.h"
#include "skin/data/platform_helpers.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_types.h"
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
  const int hit = std::int16_t(u::LOWORD(std::uintmax_t(lParam)));
  const bool keep = hit == u::HTCLIENT || (hit >= u::HTLEFT && hit <= u::HTBOTTOMRIGHT);
  const int code = keep ? hit : int(u::HTCLIENT);
  return u::MAKELPARAM(code, u::HIWORD(std::uintmax_t(lParam)));
}

}  // namespace

void TbsSkinFrame::MenuPreStep(TMessage& message) {
  if (!IsMenuPreStepMessage(message.Msg)) return;
  if (ShowObjectHint && skinHint_ != nullptr) skinHint_->HideHint();
  if (skinMenu_->Showing()) {
    skinMenu_->CloseMenu();
  } else if (MenuOpen) {
    MenuClosed();
  }
}

void TbsSkinFrame::FrameWndProc(TMessage& message) {
  MenuPreStep(message);
  if (!HandleMessage(message)) Old(message);
}

void TbsSkinFrame::HandleNcCalcSize(TMessage& message) {
  gdi::Rect* r = message.WParam ? &u::fromLParam<u::NCCALCSIZE_PARAMS>(message.LParam)->rgrc[0]
                                : u::fromLParam<gdi::Rect>(message.LParam);
  message.Result = 0;
  if (r == nullptr || ownerForm_->BorderStyle() == classlib::bsNone) return;
  if (skinned_) {
    CalcFrameGeometry();
    *r = SkinnedClientRect(skinInfo_, *r);
  } else {
    *r = DefaultClientRect(*r, ToolWindow());
  }
}

// True when the message was handled completely (its Result set); otherwise the caller passes it
// to the old procedure. Handlers that run "old" first do so themselves and answer true.
bool TbsSkinFrame::HandleMessage(TMessage& message) {
  const HWND h = ownerForm_->WindowHandle();
  const auto at = [&] { return ScreenToFrame(u::pointFromLParam(message.LParam)); };
  switch (message.Msg) {
    case u::WM_CREATE:
      Old(message);
      ClearStyleCaption();
      return true;
    case u::WM_DESTROY:
      for (classlib::TTimer* timer : {pollTimer_, blendTimer_, animationTimer_}) timer->SetEnabled(false);
      return false;
    case u::WM_SIZE: {
      if (inSizeMove_ && fullWindowDrag_) {
        if (!logoBitMap_.Empty()) ownerForm_->Invalidate();
        return false;
      }
      Old(message);
      if (!ownerForm_->HandleAllocated()) return true;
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
      if (!logoBitMap_.Empty()) ownerForm_->Invalidate();
      return true;
    }
    case u::WM_ACTIVATE:
      Old(message);
      SendNcPaint();
      ResetObjects();
      UpdateCaptionActive(true);
      return true;
    case u::WM_SETTEXT:
      Old(message);
      if (ownerForm_->BorderStyle() != classlib::bsNone) SendNcPaint();
      return true;
    case u::WM_ERASEBKGND: {
      auto* dc = u::fromWParam<gdi::DeviceContext>(message.WParam);
      if (dc != nullptr && h) {
        const gdi::Rect client = u::GetClientRect(h);
        EraseClientBackground(*dc, skinData_, client.width(), client.height(), &logoBitMap_, LogoBitMapTransparent);
      }
      message.Result = 1;
      return true;
    }
    case u::WM_SHOWWINDOW:
      ShowLayered(message.WParam != 0);
      if (message.WParam != 0) NudgeWidth();
      return false;
    case u::WM_TIMER:
      // The fade-in may end with the window closed: then there is no old procedure to call.
      return message.WParam == kFadeInTimer && !FadeInStep();
    case u::WM_SETCURSOR:
      if (UseFormCursorInNCArea) message.LParam = FormCursorHitCode(message.LParam);
      return false;
    case u::WM_GETMINMAXINFO: {
      Old(message);
      auto* info = u::fromLParam<u::MINMAXINFO>(message.LParam);
      if (info != nullptr) {
        info->ptMinTrackSize = {MinFrameWidth(), MinFrameHeight()};
        if (h) info->ptMaxTrackSize = {MaxFrameWidth(), MaxFrameHeight()};
      }
      return true;
    }
    case u::WM_NCCALCSIZE: HandleNcCalcSize(message); return true;
    case u::WM_NCHITTEST: {
      const gdi::Point p = at();
      message.Result = skinned_ ? SkinHitTest(p) : DefaultHitTest(p);
      if (message.Result == kHtObject && !pollTimer_->Enabled()) {
        TestHotObject(p);
        pollTimer_->SetEnabled(true);
      }
      return true;
    }
    case u::WM_NCPAINT:
      PaintFrame();
      message.Result = 0;
      return true;
    case u::WM_NCACTIVATE:
      activeFlag_ = message.WParam != 0;
      message.Result = 1;
      if (ownerForm_->BorderStyle() == classlib::bsNone) {
        UpdateCaptionActive(false);
      } else {
        SendNcPaint();
        UpdateCaptionActive(true);
      }
      return true;
    case u::WM_SYNCPAINT:
      if (!RolledUp) return false;
      SendNcPaint();
      message.Result = 0;
      return true;
    case u::WM_SYSCOMMAND:
      if ((message.WParam & 0xFFF0) != u::SC_KEYMENU) return false;
      SysCommandKeyMenu(message);
      return true;
    case u::WM_SIZING: {
      if (!(inSizeMove_ && fullWindowDrag_)) return false;
      Old(message);
      const auto* proposed = u::fromLParam<const gdi::Rect>(message.LParam);
      if (proposed == nullptr) return true;
      frameWidth_ = proposed->width();
      frameHeight_ = proposed->height();
      if (skinned_ && ownerForm_->Width() >= MinFrameWidth() && ownerForm_->Height() >= MinFrameHeight()) {
        UpdateFrameRegion(true);
      }
      return true;
    }
    case u::WM_MOVING:
      if (auto* proposed = u::fromLParam<gdi::Rect>(message.LParam); proposed != nullptr) MovingRect(*proposed);
      return false;
    case u::WM_ENTERSIZEMOVE:
      ResetObjects();
      pollTimer_->SetEnabled(false);
      HotObject = CapturedObject = -1;
      inSizeMove_ = true;
      fullWindowDrag_ = u::GetDragFullWindows();
      return false;
    case u::WM_EXITSIZEMOVE:
      pollTimer_->SetEnabled(false);
      HotObject = PrevHotObject = CapturedObject = -1;
      if (skinned_) SendNcPaint();
      return false;
    case WM_SKINDATA_BEFORE_CHANGE: {
      auto* announcing = reinterpret_cast<TbsSkinData*>(message.WParam);
      if (announcing != nullptr && announcing == skinData_) {
        skinned_ = false;
        for (classlib::TTimer* timer : {pollTimer_, blendTimer_, animationTimer_}) timer->SetEnabled(false);
        FrameObjects.clear();
        HotObject = PrevHotObject = CapturedObject = -1;
        RelaySkinChange(*ownerForm_, message.Msg, announcing);
      }
      return false;
    }
    case WM_SKINDATA_CHANGED: {
      auto* announcing = reinterpret_cast<TbsSkinData*>(message.WParam);
      if (announcing != nullptr && announcing == skinData_) ChangeSkinData();
      RelaySkinChange(*ownerForm_, message.Msg, announcing);
      return false;
    }
    case WM_SKINDATA_STRINGS_CHANGED: UpdateObjectHints(); return false;
    case WM_SKINMENU_CLOSED: MenuClosed(); return false;
    case u::WM_NCMOUSEMOVE:
      Old(message);
      ObjectMouseMove(at());
      return true;
    case u::WM_NCLBUTTONDOWN: {
      const gdi::Point p = at();
      const bool caption = LRESULT(message.WParam) == u::HTCAPTION;
      Old(message);
      if (inSizeMove_) {
        inSizeMove_ = false;
        return true;
      }
      TestHotObject(p);
      ObjectMouseDown(classlib::mbLeft, p);
      if (caption) CapturedObject = -1;
      return true;
    }
    case u::WM_NCLBUTTONUP:
      Old(message);
      ObjectMouseUp(classlib::mbLeft, at());
      return true;
    case u::WM_NCLBUTTONDBLCLK:
    case u::WM_NCRBUTTONDOWN:
    case u::WM_NCRBUTTONDBLCLK: {
      const gdi::Point p = at();
      const bool caption = LRESULT(message.WParam) == u::HTCAPTION;
      const auto button = message.Msg == u::WM_NCLBUTTONDBLCLK ? classlib::mbLeft : classlib::mbRight;
      Old(message);
      TestHotObject(p);
      ObjectMouseDown(button, p);
      if (message.Msg == u::WM_NCLBUTTONDBLCLK) ObjectDblClick();
      if (!caption) return true;
      CapturedObject = -1;
      if (message.Msg == u::WM_NCLBUTTONDBLCLK) {
        CaptionDblClick();
      } else if (message.Msg == u::WM_NCRBUTTONDOWN) {
        const gdi::Point cursor = u::GetCursorPos();
        ShowSystemMenu(cursor.x, cursor.y);
      }
      return true;
    }
    case u::WM_NCRBUTTONUP:
      Old(message);
      ObjectMouseUp(classlib::mbRight, at());
      return true;
    case u::WM_LBUTTONUP:
    case u::WM_RBUTTONUP:
      Old(message);
      ObjectMouseUp(message.Msg == u::WM_LBUTTONUP ? classlib::mbLeft : classlib::mbRight, {-1, -1});
      return true;
    default: return false;
  }
}

}  // namespace skin
