/*
 * Ties a control to a platform window. CreateWnd builds the window from CreateParams, either with
 * the library's own class and InitialWndProc or by subclassing a platform control. Bind records
 * the window in HandleTable, so FindControl can map a handle back to its control. Messages enter
 * MainWndProc and go through WindowProc to WndProc. WndProc handles window messages, routes mouse
 * input to graphic children and reflects child notifications back to the child as CN_ messages.
 * Children are kept in controls_ (paint and hit order) and in tabList_ (focus order). Realign lays
 * out aligned children, and ApplyAnchors moves anchored ones when the client size changes.
 */
#include "platform/classlib/win_control.h"

#include <algorithm>
#include <unordered_map>

#include "platform/classlib/accessibility.h"
#include "platform/classlib/application.h"
#include "platform/classlib/class_builder.h"
#include "platform/classlib/form.h"
#include "platform/classlib/mouse_hover.h"
#include "platform/controls/controls.h"
#include "platform/system/scope_exit.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window_dc.h"

namespace classlib {

using namespace user;

namespace {

// Windows of the class library and their controls (user-interface thread only).
std::unordered_map<std::uint32_t, TWinControl*>& HandleTable() {
  // Keyed by the handle's value. Bind adds entries and Unbind removes them, so a handle maps to at
  // most one control.
  static std::unordered_map<std::uint32_t, TWinControl*> table;
  return table;
}

// The control whose window is being made by the library's own class.
thread_local TWinControl* gCreating = nullptr;

// The graphic child that took the mouse with a press.
TControl* gMouseControl = nullptr;

// Counts on the mouse message numbers running without gaps from WM_MOUSEMOVE through
// WM_MBUTTONDBLCLK.
bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }

}  // namespace

const ClassInfo& TWinControl::ClassType() {
  // TabOrder is published through the position of this control in its parent's tabList_.
  static const ClassInfo info = ClassBuilder<TWinControl>("TWinControl", TControl::ClassType())
                                    .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                    .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                                    .Event("OnEnter", &TWinControl::OnEnter)
                                    .Event("OnExit", &TWinControl::OnExit)
                                    .Event("OnKeyDown", &TWinControl::OnKeyDown)
                                    .Event("OnKeyUp", &TWinControl::OnKeyUp)
                                    .Event("OnKeyPress", &TWinControl::OnKeyPress)
                                    .Build();
  return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Child controls go with their parent (those owned elsewhere leave their owner's list).
  while (!controls_.empty()) {
    TControl* child = controls_.back();
    if (child->IsDestroying()) {
      RemoveControl(child);
    } else {
      TComponent::Free(child);
    }
  }
  if (gMouseControl == this) gMouseControl = nullptr;
  hover::Forget(this);
  if (handle_) {
    Desktop* d = Desktop::currentOrNull();
    const HWND h = handle_;
    // Unbinding first takes the handle out of HandleTable, so FindControl no longer finds this
    // control while its window is torn down.
    Unbind();
    // Off the user-interface thread the window is only unbound, never destroyed.
    if (d != nullptr && d->isUiThread()) d->destroyWindow(h);
  }
}

TWinControl* TWinControl::FindControl(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& table = HandleTable();
  auto it = table.find(hwnd.value);
  return it == table.end() ? nullptr : it->second;
}

void TWinControl::Bind(HWND hwnd) {
  handle_ = hwnd;
  // A later Bind of the same handle replaces the earlier control.
  HandleTable()[hwnd.value] = this;
}

void TWinControl::Unbind() {
  if (!handle_) return;
  HandleTable().erase(handle_.value);
  handle_ = HWND{};
  // defaultProc_ belongs to the old window, so it is cleared along with the handle.
  defaultProc_ = nullptr;
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (handle_) return;
  // The parent's window is made first, because CreateParams takes the parent's handle as
  // WndParent. Making the parent can already make this window, since CreateWnd walks its children,
  // hence the second check.
  if (parent_ != nullptr) parent_->HandleNeeded();
  if (!handle_) CreateWnd();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = text_;
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (visible_) params.Style |= WS_VISIBLE;
  if (!enabled_) params.Style |= WS_DISABLED;
  if (tabStop_) params.Style |= WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  if (parent_ != nullptr) params.WndParent = parent_->handle_;
  params.WinClassName = ClassName();
}

LRESULT TWinControl::InitialWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FindControl(hwnd);
  // With the library's own class, the first messages arrive inside createWindow, before Bind could
  // run. gCreating names the control being made, so the first message binds it. The handle_ check
  // keeps a control that already has a window from being bound again.
  if (control == nullptr && gCreating != nullptr && !gCreating->handle_) {
    control = gCreating;
    control->Bind(hwnd);
  }
  if (control != nullptr) return control->MainWndProc(hwnd, msg, wParam, lParam);
  return Desktop::current().defWindowProc(hwnd, msg, wParam, lParam);
}

void TWinControl::CreateWnd() {
  Desktop& d = Desktop::current();
  TCreateParams params;
  CreateParams(params);
  // OwnClass chooses between the library's class, whose procedure is InitialWndProc, and a
  // platform control class that is subclassed after creation.
  ownClass_ = params.OwnClass;
  if (params.OwnClass) {
    if (!d.isClassRegistered(params.WinClassName)) {
      WindowClass windowClass;
      windowClass.name = params.WinClassName;
      windowClass.style = params.WindowClassStyle;
      windowClass.proc = &TWinControl::InitialWndProc;
      d.registerClass(windowClass);
    }
  } else if (!d.isClassRegistered(params.WinClassName)) {
    // An unknown platform class makes the platform controls register all their classes.
    controls::registerControlClasses(d);
  }
  HWND hwnd;
  {
    TWinControl* previous = gCreating;
    gCreating = this;
    creating_ = true;
    // Restores the outer gCreating even when createWindow throws, so nested window creation keeps
    // naming the right control.
    const sys::ScopeExit endCreating([&] {
      gCreating = previous;
      creating_ = false;
    });
    hwnd = d.createWindow(params.ExStyle, params.WinClassName, params.Caption, params.Style, params.X,
                          params.Y, params.Width, params.Height, params.WndParent, 0);
  }
  if (!hwnd) throw Exception("Error creating window of class " + params.WinClassName);
  if (!params.OwnClass) {
    Bind(hwnd);
    // Subclassing: the control's procedure goes in front, and the one it replaces is kept in
    // defaultProc_ for DefaultHandler.
    defaultProc_ = d.setWindowProc(hwnd, [this](HWND h, UINT m, WPARAM w, LPARAM l) { return MainWndProc(h, m, w, l); });
    // Only platform controls receive the font through WM_SETFONT, and FontChanged follows the same
    // rule.
    d.sendMessage(hwnd, WM_SETFONT, toWParam(&PlatformFont()), 1);
  }
  // The platform may have adjusted the size (minimum track size of top-level windows).
  const RECT r = parent_ != nullptr ? d.boundsInParent(hwnd) : d.windowRect(hwnd);
  TControl::left_ = r.left;
  TControl::top_ = r.top;
  TControl::width_ = r.width();
  TControl::height_ = r.height();
  // Recording the client size gives HandleSize an old size to compare against, so the first
  // WM_SIZE applies anchors only on a real change.
  lastClientWidth_ = d.clientRect(hwnd).width();
  lastClientHeight_ = d.clientRect(hwnd).height();
  // A copy is walked because making a child's window can run code that changes controls_.
  for (TControl* child : std::vector<TControl*>(controls_)) {
    if (auto* win = dynamic_cast<TWinControl*>(child); win != nullptr && !win->handle_) win->CreateWnd();
  }
  // Children are laid out only after their windows exist.
  Realign();
  CreateWindowHandleDone();
}

void TWinControl::DestroyHandleTree() {
  for (TControl* child : controls_) {
    if (auto* win = dynamic_cast<TWinControl*>(child); win != nullptr) win->DestroyHandleTree();
  }
  if (handle_) {
    // The window's text is copied into text_, which CreateParams uses as the caption of the next
    // window.
    text_ = GetText();
    SaveWindowState();
  }
}

void TWinControl::DestroyWnd() {
  if (!handle_) return;
  DestroyHandleTree();
  const HWND h = handle_;
  // While destroyingHandle_ is set, RemoveControl leaves the children's windows to go down with
  // this one.
  destroyingHandle_ = true;
  Desktop::current().destroyWindow(h);
  destroyingHandle_ = false;
  // The check avoids unbinding a newer handle. It unbinds only when WM_NCDESTROY did not already.
  if (handle_ == h) Unbind();
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  DestroyWnd();
  CreateWnd();
}

LRESULT TWinControl::MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  try {
    // While the control is being destroyed its window only gets the default handling: a
    // component that took the procedure over may be gone already.
    if (IsDestroying()) {
      DefaultHandler(message);
    } else {
      WindowProc(message);
    }
  } catch (...) {
    // Errors never leave the window procedure. Result keeps whatever the handlers had set.
    TApplication::HandleCurrentException(this);
  }
  // After WM_NCDESTROY the handle is dead, so the control is unbound. Comparing with hwnd keeps a
  // newer handle bound.
  if (msg == WM_NCDESTROY && handle_ == hwnd) Unbind();
  return message.Result;
}

void TWinControl::DefaultHandler(TMessage& message) {
  if (!handle_) return;
  if (defaultProc_) {
    // Subclassed platform controls get their original procedure; the library's own windows get the
    // desktop's default.
    message.Result = Desktop::callWindowProc(defaultProc_, handle_, message.Msg, message.WParam, message.LParam);
  } else {
    message.Result = Desktop::current().defWindowProc(handle_, message.Msg, message.WParam, message.LParam);
  }
}

void TWinControl::ReflectNotification(TMessage& message) {
  HWND child;
  if (message.Msg == WM_COMMAND) {
    // WM_COMMAND carries the child's handle in LParam, while WM_NOTIFY carries a pointer to a
    // structure.
    child = hwndFromLParam(message.LParam);
  } else {
    // Every notification structure begins with the sender's handle.
    const HWND* sender = fromLParam<const HWND>(message.LParam);
    child = sender != nullptr ? *sender : HWND{};
  }
  TWinControl* control = child ? FindControl(child) : nullptr;
  if (control != nullptr && control != this) {
    // The child gets the message as CN_BASE plus the original number, and its answer becomes the
    // result. A notification from this control itself, or from a window not in HandleTable, gets
    // the default handling.
    message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
    return;
  }
  DefaultHandler(message);
}

void TWinControl::WndProc(TMessage& message) {
  // Window messages come first, then mouse routing; anything left goes to TControl::WndProc.
  if (HandleWindowMessage(message)) return;
  if (IsMouseMessage(message.Msg) && RouteMouse(message)) return;
  TControl::WndProc(message);
}

bool TWinControl::HandleWindowMessage(TMessage& message) {
  switch (message.Msg) {
    // A handler returning true ends the message here. False lets it fall through to the mouse
    // routing and TControl::WndProc.
    case WM_PAINT: return HandlePaint();
    case WM_ERASEBKGND: return HandleEraseBackground(message);
    case WM_WINDOWPOSCHANGED: return HandleWindowPosChanged(message);
    case WM_SIZE: return HandleSize(message);
    case WM_SETFOCUS: return HandleSetFocus(message);
    case WM_KILLFOCUS: return HandleKillFocus(message);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: return HandleKey(message);
    case WM_CHAR: return HandleChar(message);
    case WM_COMMAND:
    case WM_NOTIFY: return HandleCommandOrNotify(message);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return HandleControlColor(message);
    case WM_MOUSELEAVE: return HandleMouseLeave();
    case CM_ENABLEDCHANGED: return HandleEnabledChanged();
    case CM_VISIBLECHANGED: return HandleVisibleChanged();
    default: return false;
  }
}

// ---- painting and the window's place ----

bool TWinControl::HandlePaint() {
  // Platform controls paint themselves; only the library's own class paints through PaintHandler.
  if (!ownClass_) return false;
  PaintHandler();
  return true;
}

bool TWinControl::HandleEraseBackground(TMessage& message) {
  if (!ownClass_) return false;
  // With a device context, the client area is filled with the control's colour. A result of 1
  // marks the background as erased either way.
  if (message.WParam != 0) {
    auto* dc = fromWParam<gdi::DeviceContext>(message.WParam);
    const RECT client = ClientRect();
    dc->fillRect(client, ColorToRGB(Color()));
  }
  message.Result = 1;
  return true;
}

bool TWinControl::HandleWindowPosChanged(TMessage& message) {
  Desktop& d = Desktop::current();
  const RECT r = parent_ != nullptr ? d.boundsInParent(handle_) : d.windowRect(handle_);
  // While the window is iconic, the reported rectangle is not kept, so the stored bounds stay
  // those of the restored window.
  if (!d.isIconic(handle_)) {
    TControl::left_ = r.left;
    TControl::top_ = r.top;
    TControl::width_ = r.width();
    TControl::height_ = r.height();
  }
  DefaultHandler(message);
  return true;
}

bool TWinControl::HandleSize(TMessage& message) {
  DefaultHandler(message);
  // Minimizing changes neither the recorded client size nor the layout.
  if (message.WParam == SIZE_MINIMIZED) return true;
  const int oldWidth = lastClientWidth_, oldHeight = lastClientHeight_;
  // The low and high 16 bits of LParam hold the new client width and height. For example,
  // 0x00C80140 gives width 320 and height 200.
  lastClientWidth_ = GET_X_LPARAM(message.LParam) & 0xFFFF;
  lastClientHeight_ = GET_Y_LPARAM(message.LParam) & 0xFFFF;
  // oldWidth below 0 means no size was recorded yet, so anchors wait until a previous size exists.
  if (oldWidth >= 0 && (oldWidth != lastClientWidth_ || oldHeight != lastClientHeight_))
    ApplyAnchors(oldWidth, oldHeight);
  Realign();
  return true;
}

bool TWinControl::HandleEnabledChanged() {
  if (handle_) Desktop::current().enableWindow(handle_, Enabled());
  Invalidate();
  return true;
}

bool TWinControl::HandleVisibleChanged() {
  // SW_SHOWNA shows the window without activating it.
  if (handle_) Desktop::current().showWindow(handle_, Visible() ? SW_SHOWNA : SW_HIDE);
  return true;
}

// ---- focus and keyboard ----

bool TWinControl::HandleSetFocus(TMessage& message) {
  DefaultHandler(message);
  // The form hears of the new focus unless the focused window is the form itself.
  if (TCustomForm* form = GetParentForm(); form != nullptr && form != this) form->FocusChanged(this);
  RaiseAccessibleEvent(AccEvent::FocusChanged, *this);
  DoEnter();
  return true;
}

bool TWinControl::HandleKillFocus(TMessage& message) {
  DefaultHandler(message);
  DoExit();
  return true;
}

// The key goes on (as the handlers left it) unless they cleared it.
bool TWinControl::HandleKey(TMessage& message) {
  // WParam is cut to 16 bits, the width of the key code the handlers get by reference.
  auto key = std::uint16_t(message.WParam);
  const TShiftState shift = KeyboardShiftState();
  if (message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN) KeyDown(key, shift);
  else KeyUp(key, shift);
  if (key == 0) return true;
  message.WParam = key;
  return false;
}

bool TWinControl::HandleChar(TMessage& message) {
  // A handler can change the character, or clear it to 0 to swallow it, just as with keys.
  auto key = char32_t(message.WParam);
  KeyPress(key);
  if (key == 0) return true;
  message.WParam = WPARAM(key);
  return false;
}

// ---- messages of child windows ----

bool TWinControl::HandleCommandOrNotify(TMessage& message) {
  // A WM_COMMAND with no child handle in LParam (from a menu or accelerator) is left to the normal
  // handling.
  if (message.LParam == 0) return false;
  ReflectNotification(message);
  return true;
}

// A child control may answer its own colour request (CN_CTLCOLOREDIT / CN_CTLCOLORSTATIC); an
// answer of 0 leaves it to the parent's normal handling.
bool TWinControl::HandleControlColor(TMessage& message) {
  TWinControl* child = FindControl(hwndFromLParam(message.LParam));
  if (child == nullptr || child == this) return false;
  message.Result = child->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
  return message.Result != 0;
}

// ---- the mouse ----

bool TWinControl::HandleMouseLeave() {
  hover::Left(this);
  return false;  // the window's own procedure hears it too
}

// A move tells the hover tracker where the pointer is; every windowed control (the platform's
// own controls too) then hears when the pointer leaves its window. Mouse messages over a
// graphic child go to that child (true: the child took it). Otherwise a press on the library's
// own window captures the mouse so that the release comes back here.
bool TWinControl::RouteMouse(TMessage& message) {
  if (handle_ && message.Msg == WM_MOUSEMOVE) {
    TControl* child = ownClass_ ? GraphicChildFor(pointFromLParam(message.LParam)) : nullptr;
    // A leave notice is requested only when hover::Over returns true and the window still exists.
    if (hover::Over(this, child) && handle_) TrackMouseLeave();
  }
  // Only the library's own windows hold graphic children to forward to. Platform controls keep
  // their mouse messages.
  if (ownClass_ && ForwardToGraphicChild(message)) return true;
  if (ownClass_ && handle_) {
    // Capturing on a press brings the release back here even when it happens outside the window.
    // The release frees the capture only if this window still holds it.
    if (message.Msg == WM_LBUTTONDOWN) Desktop::current().setCapture(handle_);
    if (message.Msg == WM_LBUTTONUP && Desktop::current().capture() == handle_) Desktop::current().releaseCapture();
  }
  return false;
}

// The graphic child a mouse message at p is for: the one that took the mouse with a press,
// else the graphic (not windowed) child under p; nullptr when there is none.
TControl* TWinControl::GraphicChildFor(gdi::Point p) const {
  // A child that took the mouse gets every message until the release, even off its bounds. The
  // Parent check ignores a grab held by another window's child.
  if (gMouseControl != nullptr && gMouseControl->Parent() == this) return gMouseControl;
  TControl* hit = ControlAtPos(p);
  // Windowed children get their own messages from the platform, so only graphic controls count.
  return hit != nullptr && dynamic_cast<TWinControl*>(hit) == nullptr ? hit : nullptr;
}

bool TWinControl::ForwardToGraphicChild(TMessage& message) {
  const gdi::Point p = pointFromLParam(message.LParam);
  TControl* target = GraphicChildFor(p);
  if (target == nullptr) return false;
  if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) {
    // A press or double-click grabs the mouse for the child and captures it to this window. A
    // release on that same child drops both.
    gMouseControl = target;
    Desktop::current().setCapture(handle_);
  }
  if (message.Msg == WM_LBUTTONUP && gMouseControl == target) {
    gMouseControl = nullptr;
    Desktop::current().releaseCapture();
  }
  message.Result =
      target->Perform(message.Msg, message.WParam, pointToLParam({p.x - target->Left(), p.y - target->Top()}));
  return true;
}

void TWinControl::TrackMouseLeave() {
  TRACKMOUSEEVENT track;
  track.flags = TME_LEAVE;
  track.hwndTrack = handle_;
  Desktop::current().trackMouseEvent(track);
}

void TWinControl::PaintHandler() {
  PaintDC paint(Desktop::current(), handle_);
  // When PaintDC gives no context, nothing is painted.
  if (!paint) return;
  PaintWindow(*paint);
  // Graphic children paint after the window, so they lie over its own drawing.
  PaintControls(*paint);
}

void TWinControl::PaintWindow(gdi::DeviceContext&) {}

void TWinControl::PaintControls(gdi::DeviceContext& dc) {
  for (TControl* child : controls_) {
    auto* graphic = dynamic_cast<TGraphicControl*>(child);
    // Hidden graphic children and those with no area are skipped.
    if (graphic == nullptr || !graphic->Visible() || graphic->Width() <= 0 || graphic->Height() <= 0) continue;
    const gdi::Point origin = dc.origin();
    const gdi::Region clip = dc.clipRegion();
    // Clips to the child's bounds, then shifts the origin so the child draws from its own (0, 0).
    // The guard restores both before the next child, even when PaintTo throws.
    dc.intersectClipRect(graphic->BoundsRect());
    dc.setOrigin({origin.x + graphic->Left(), origin.y + graphic->Top()});
    const sys::ScopeExit restoreDc([&] {
      dc.setOrigin(origin);
      dc.selectClipRegion(clip);
    });
    graphic->PaintTo(dc);
  }
}

TControl* TWinControl::Controls(int index) const {
  // The index must lie in [0, ControlCount()).
  if (index < 0 || index >= ControlCount()) throw EListError("Control index out of bounds (" + std::to_string(index) + ")");
  return controls_[std::size_t(index)];
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  control->parent_ = this;
  // Windowed children join the end of the tab order; graphic children are never in it.
  if (auto* win = dynamic_cast<TWinControl*>(control)) tabList_.push_back(win);
  // Children that follow the parent's font, colour or hint pick them up as soon as they join.
  if (control->parentFont_) control->Perform(CM_PARENTFONTCHANGED);
  if (control->parentColor_) control->Perform(CM_PARENTCOLORCHANGED);
  if (control->parentShowHint_) control->showHint_ = ShowHint();
  // A child without a window gets one when this control has a window. A child that already has a
  // window is made again under this parent.
  if (auto* win = dynamic_cast<TWinControl*>(control); win != nullptr && handle_ && !win->handle_) {
    win->CreateWnd();
  } else if (auto* win2 = dynamic_cast<TWinControl*>(control); win2 != nullptr && win2->handle_) {
    // A window that moves to another parent is made again inside it.
    win2->RecreateWnd();
  }
  // A graphic child has no window, so its area is invalidated to draw it.
  if (dynamic_cast<TWinControl*>(control) == nullptr) control->Invalidate();
  Realign();
}

void TWinControl::RemoveControl(TControl* control) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  // Invalidated while it is still a child, so its area is redrawn without it.
  if (dynamic_cast<TWinControl*>(control) == nullptr) control->Invalidate();
  controls_.erase(it);
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
  // Drops the mouse grab and hover state that point at the removed child.
  if (gMouseControl == control) gMouseControl = nullptr;
  hover::Forget(control);
  control->parent_ = nullptr;
  // While destroyingHandle_ is set, this control's window is being destroyed, and the child's
  // window is left to go with it.
  if (auto* win = dynamic_cast<TWinControl*>(control); win != nullptr && win->handle_ && !destroyingHandle_) {
    win->DestroyWnd();
  }
  // No layout happens while this control is being destroyed itself.
  if (!IsDestroying()) Realign();
}

std::vector<TWinControl*> TWinControl::TabList() const { return tabList_; }

int TWinControl::TabOrder() const {
  if (parent_ == nullptr) return -1;
  const auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  // A control without a parent, or outside its parent's tab list, reports -1.
  return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (parent_ == nullptr) return;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Out-of-range orders are clamped. With 3 other controls, order 7 puts this one last at 3, and
  // -2 puts it first.
  order = std::clamp(order, 0, int(list.size()));
  list.insert(list.begin() + order, this);
}

void TWinControl::Broadcast(TMessage& message) {
  // Walks a copy so that handlers can add or remove children. Each child gets its own copy of the
  // message, and the recursion passes the original down, so one child's result never reaches its
  // siblings.
  for (TControl* child : std::vector<TControl*>(controls_)) {
    TMessage copy = message;
    child->WindowProc(copy);
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->Broadcast(message);
  }
}

void TWinControl::EnableAlign() {
  // Calls nest, and only the call that brings the count back to 0 lays out. Extra calls at 0 do
  // nothing.
  if (alignDisabled_ > 0 && --alignDisabled_ == 0) Realign();
}

void TWinControl::Realign() {
  // aligning_ blocks re-entry, since SetBounds on aligned children can lead to Realign again.
  if (alignDisabled_ > 0 || aligning_ || IsLoading() || IsDestroying()) return;
  aligning_ = true;
  const sys::ScopeExit endAligning([&] { aligning_ = false; });
  gdi::Rect rect = AlignRect();
  AlignControls(nullptr, rect);
}

void TWinControl::AlignControls(TControl*, gdi::Rect& rect) {
  // Tops are placed first, then bottoms, lefts, rights and finally client controls, each taking
  // its piece off rect. In a 300 by 200 rect, a 30-high top and a 50-wide left leave 250 by 170
  // for the client control.
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> list;
    for (TControl* child : controls_) {
      if (child->Align() == kind && child->Visible()) list.push_back(child);
    }
    // Controls of one alignment stack in the order of their position.
    std::stable_sort(list.begin(), list.end(), [kind](const TControl* a, const TControl* b) {
      switch (kind) {
        case alTop: return a->Top() < b->Top();
        // Bottom and right controls sort outermost first, so the one nearest the edge is placed at
        // the edge.
        case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
        case alLeft: return a->Left() < b->Left();
        case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
        default: return false;
      }
    });
    for (TControl* c : list) {
      switch (kind) {
        case alTop:
          c->SetBounds(rect.left, rect.top, rect.width(), c->Height());
          rect.top += c->Height();
          break;
        case alBottom:
          c->SetBounds(rect.left, rect.bottom - c->Height(), rect.width(), c->Height());
          rect.bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(rect.left, rect.top, c->Width(), rect.height());
          rect.left += c->Width();
          break;
        case alRight:
          c->SetBounds(rect.right - c->Width(), rect.top, c->Width(), rect.height());
          rect.right -= c->Width();
          break;
        // rect does not shrink for alClient, so each client control fills the whole remainder and
        // later ones lie over earlier ones.
        default: c->SetBounds(rect.left, rect.top, rect.width(), rect.height()); break;
      }
    }
  }
}

void TWinControl::ApplyAnchors(int oldWidth, int oldHeight) {
  if (IsLoading()) return;
  const int dw = ClientWidth() - oldWidth;
  const int dh = ClientHeight() - oldHeight;
  for (TControl* c : std::vector<TControl*>(controls_)) {
    // Aligned children are placed by AlignControls, so anchors apply only to unaligned ones.
    if (c->Align() != alNone) continue;
    const TAnchors a = c->Anchors();
    int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
    // Anchored on both sides, a child stretches by the change; anchored on the far side only, it
    // moves. Growing by 40 widens a left-and-right child by 40 but shifts a right-only child 40 to
    // the right.
    if (a.Contains(akRight)) {
      if (a.Contains(akLeft)) width += dw;
      else left += dw;
    }
    if (a.Contains(akBottom)) {
      if (a.Contains(akTop)) height += dh;
      else top += dh;
    }
    c->SetBounds(left, top, width, height);
  }
}

TControl* TWinControl::ControlAtPos(gdi::Point client, bool allowDisabled) const {
  // The search starts from the last child, which paints on top, so the topmost hit wins.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    if (c->BoundsRect().contains(client)) return c;
  }
  return nullptr;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  const int oldClientWidth = ClientWidth(), oldClientHeight = ClientHeight();
  TControl::SetBounds(left, top, width, height);
  // With a window, a size change comes back as WM_SIZE and HandleSize applies the anchors. Without
  // one, this does it at once.
  if (!handle_ && (oldClientWidth != ClientWidth() || oldClientHeight != ClientHeight())) {
    ApplyAnchors(oldClientWidth, oldClientHeight);
    Realign();
  }
}

void TWinControl::BoundsChanged() {
  if (!handle_) return;
  // Only the place and size change, leaving stacking order and activation alone.
  Desktop::current().setWindowPos(handle_, HWND{}, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

gdi::Rect TWinControl::ClientRect() const {
  // With a window, the platform's client rectangle is used rather than the stored size.
  if (handle_) return Desktop::current().clientRect(handle_);
  return TControl::ClientRect();
}

void TWinControl::SetVisible(bool visible) { TControl::SetVisible(visible); }

void TWinControl::SetEnabled(bool enabled) { TControl::SetEnabled(enabled); }

std::string TWinControl::GetText() const {
  // With a window, the text is read back from it, since a platform control can change its own
  // text.
  if (handle_) return Desktop::current().windowText(handle_);
  return text_;
}

void TWinControl::SetText(const std::string& text) {
  if (handle_) {
    // Unchanged text sends no CM_TEXTCHANGED. text_ is kept in step for any later window.
    if (Desktop::current().windowText(handle_) == text) return;
    text_ = text;
    Desktop::current().setWindowText(handle_, text);
    Perform(CM_TEXTCHANGED);
    AccessibleTextChanged();
    return;
  }
  TControl::SetText(text);
}

void TWinControl::Invalidate() {
  // true asks for the background to be erased as well.
  if (handle_) Desktop::current().invalidateRect(handle_, nullptr, true);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::Update() {
  if (handle_) Desktop::current().updateWindow(handle_);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

bool TWinControl::CanFocus() const {
  // Every ancestor must be visible and enabled, so a hidden parent makes its whole subtree
  // unfocusable.
  for (const TControl* c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const { return handle_ && Desktop::current().focus() == handle_; }

void TWinControl::SetFocus() {
  // The window is made first, so SetFocus works on a control that has none yet.
  HandleNeeded();
  Desktop::current().setFocus(handle_);
}

namespace {
void CollectTabOrder(const TWinControl* parent, std::vector<TWinControl*>& out) {
  for (TWinControl* child : parent->TabList()) {
    out.push_back(child);
    // Depth first: a container comes right before its own children, in each tab list's order.
    CollectTabOrder(child, out);
  }
}
}  // namespace

bool TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  std::vector<TWinControl*> order;
  CollectTabOrder(this, order);
  if (order.empty()) return false;
  const int count = int(order.size());
  int start = -1;
  for (int i = 0; i < count; ++i) {
    if (order[std::size_t(i)] == current) start = i;
  }
  for (int step = 1; step <= count; ++step) {
    // Steps round the list from current and wraps around, and adding count * 2 keeps the index
    // positive going backwards. With 4 entries, current at 0 and going back, step 1 gives (0 - 1 +
    // 8) % 4 = 3. Without current, forward starts at 0 and backward at the last entry.
    int i = start < 0 ? (forward ? step - 1 : count - step) : (start + (forward ? step : -step) + count * 2) % count;
    TWinControl* candidate = order[std::size_t(i)];
    if (candidate == current) continue;
    // Unfocusable controls are skipped, and so are those without TabStop when checkTabStop is set.
    // A full round without a hit returns false.
    if (!candidate->CanFocus() || (checkTabStop && !candidate->TabStop())) continue;
    candidate->SetFocus();
    return true;
  }
  return false;
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

const gdi::Font& TWinControl::PlatformFont() {
  // The platform font is made again only when Font's logical description differs from the one it
  // was made from.
  if (!(platformFont_.fontSpec() == Font().LogicalFont())) platformFont_ = gdi::Font(Font().LogicalFont());
  return platformFont_;
}

void TWinControl::FontChanged() {
  if (handle_ && !ownClass_) Desktop::current().sendMessage(handle_, WM_SETFONT, toWParam(&PlatformFont()), 1);
  TControl::FontChanged();
  // Every child is told through CM_PARENTFONTCHANGED after this control's own font change.
  for (TControl* child : std::vector<TControl*>(controls_)) child->Perform(CM_PARENTFONTCHANGED);
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* child : std::vector<TControl*>(controls_)) child->Perform(CM_PARENTCOLORCHANGED);
}

// ---- TCustomControl ----

const ClassInfo& TCustomControl::ClassType() {
  // Adds no published properties beyond those of TWinControl.
  static const ClassInfo info = ClassBuilder<TCustomControl>("TCustomControl", TWinControl::ClassType()).Build();
  return info;
}

void TCustomControl::PaintWindow(gdi::DeviceContext& dc) {
  // The canvas draws on the paint context only during Paint. The guard clears the handle
  // afterwards, even when Paint throws, so the canvas never keeps a context that is gone.
  canvas_.SetHandle(&dc);
  canvas_.Font().Assign(Font());
  canvas_.BrushColor = Color();
  const sys::ScopeExit releaseDc([&] { canvas_.SetHandle(nullptr); });
  Paint();
}

}  // namespace classlib
