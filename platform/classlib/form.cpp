#include "platform/classlib/form.h"

#include <algorithm>
#include <utility>

#include "platform/classlib/application.h"
#include "platform/classlib/class_builder.h"
#include "platform/classlib/density_scaling.h"
#include "platform/classlib/layout_reader.h"
#include "platform/classlib/resources.h"
#include "platform/system/scope_exit.h"
#include "platform/user/desktop.h"
#include "platform/user/dpi.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window_placement.h"

namespace classlib {

using namespace user;

namespace {
std::vector<TCustomForm*>& FormList() {
  static std::vector<TCustomForm*> forms;
  return forms;
}
}  // namespace

const EnumInfo& FormBorderStyleInfo() {
  static const EnumInfo info{"TFormBorderStyle",
                             {{"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}, {"bsDialog", 3}, {"bsToolWindow", 4},
                              {"bsSizeToolWin", 5}}};
  return info;
}

const EnumInfo& BorderIconsInfo() {
  static const EnumInfo info{"TBorderIcon",
                             {{"biSystemMenu", 0}, {"biMinimize", 1}, {"biMaximize", 2}, {"biHelp", 3}}};
  return info;
}

const EnumInfo& PositionInfo() {
  static const EnumInfo info{"TPosition",
                             {{"poDesigned", 0}, {"poDefault", 1}, {"poDefaultPosOnly", 2}, {"poDefaultSizeOnly", 3},
                              {"poScreenCenter", 4}, {"poDesktopCenter", 5}}};
  return info;
}

const EnumInfo& WindowStateInfo() {
  static const EnumInfo info{"TWindowState", {{"wsNormal", 0}, {"wsMinimized", 1}, {"wsMaximized", 2}}};
  return info;
}

const ClassInfo& TCustomForm::ClassType() {
  static const ClassInfo info =
      ClassBuilder<TCustomForm>("TCustomForm", TWinControl::ClassType())
          .String("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
          .Enumeration("BorderStyle", FormBorderStyleInfo(), &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
          .SetOf("BorderIcons", BorderIconsInfo(), &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
          .Enumeration("Position", PositionInfo(), &TCustomForm::Position, &TCustomForm::SetPosition)
          .Enumeration("WindowState", WindowStateInfo(), &TCustomForm::WindowState, &TCustomForm::SetWindowState)
          .Integer("ClientWidth", &TCustomForm::StoredClientWidth, &TCustomForm::SetClientWidth)
          .Integer("ClientHeight", &TCustomForm::StoredClientHeight, &TCustomForm::SetClientHeight)
          .Object("Icon", [](TCustomForm& f) -> TPicture& { return f.Icon(); })
          .Boolean("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll)
          .Boolean("AutoSize", &TCustomForm::AutoSize, &TCustomForm::SetAutoSize)
          .Reference<TWinControl>("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
          .Event("OnCreate", &TCustomForm::OnCreate)
          .Event("OnDestroy", &TCustomForm::OnDestroy)
          .Event("OnShow", &TCustomForm::OnShow)
          .Event("OnHide", &TCustomForm::OnHide)
          .Event("OnActivate", &TCustomForm::OnActivate)
          .Event("OnDeactivate", &TCustomForm::OnDeactivate)
          .Event("OnPaint", &TCustomForm::OnPaint)
          .Event("OnResize", &TCustomForm::OnResize)
          .Event("OnClose", &TCustomForm::OnClose)
          .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
          .Build();
  return info;
}

const ClassInfo& TForm::ClassType() {
  static const ClassInfo info = ClassBuilder<TForm>("TForm", TCustomForm::ClassType()).Creatable().Build();
  return info;
}

TCustomForm::TCustomForm(TComponent* owner)
    : TWinControl(owner), dpi_(Desktop::currentOrNull() != nullptr ? Desktop::current().dpi() : user::kDefaultDpi) {
  TControl::visible_ = false;
  TControl::parentFont_ = false;
  TControl::width_ = 320;
  TControl::height_ = 240;
  FormList().push_back(this);
}

TCustomForm::~TCustomForm() {
  auto& forms = FormList();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (Application != nullptr) Application->FormDestroyed(this);
}

const std::vector<TCustomForm*>& TCustomForm::AllForms() { return FormList(); }

void TCustomForm::InitInheritedComponent() {
  const std::string& name = ClassName();
  if (!HasResource(name)) return;
  LayoutReader::ReadInto(*this, ResourceText(name), name);
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  // The layout was written at 96 DPI and its lengths were scaled as they were read: the
  // form's place on the screen, the bounds and the client size follow.
  if (dpi_ != user::kDefaultDpi) {
    SetBounds(user::ScaleLength(Left(), dpi_), user::ScaleLength(Top(), dpi_), Width(), Height());
    ScaleBounds(user::kDefaultDpi, dpi_);
  }
  if (WindowHandle()) ApplyStoredClientSize();
  if (OnCreate) OnCreate(this);
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.Style = WS_CLIPCHILDREN;
  params.ExStyle = 0;
  params.WndParent = HWND{};
  switch (borderStyle_) {
    case bsNone: params.Style |= WS_POPUP; break;
    case bsSingle: params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      params.Style |= WS_POPUP | WS_CAPTION;
      params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case bsToolWindow:
      params.Style |= WS_CAPTION;
      params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      params.Style |= WS_CAPTION | WS_THICKFRAME;
      params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (borderStyle_ != bsNone) {
    if (borderIcons_.Contains(biSystemMenu)) params.Style |= WS_SYSMENU;
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
      if (borderIcons_.Contains(biMinimize)) params.Style |= WS_MINIMIZEBOX;
      if (borderIcons_.Contains(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
    }
  }
  if (Visible()) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
}

void TCustomForm::ScaleForDpi(int dpi) {
  const int from = std::exchange(dpi_, dpi);
  if (from == dpi) return;
  ScaleLengthProperties(*this, from, dpi);
  for (int i = 0; i < ComponentCount(); ++i) ScaleLengthProperties(*Components(i), from, dpi);
  ScaleBounds(from, dpi);
}

void TCustomForm::ScaleBounds(int from, int to) {
  ScaledChildBounds children(*this, from, to);
  // The client area scales; the frame around it is the window's own (a skinned frame's follows
  // its skin at the new density).
  const bool stored = pendingClientWidth_ >= 0 || pendingClientHeight_ >= 0;
  if (pendingClientWidth_ >= 0) pendingClientWidth_ = user::RescaleLength(pendingClientWidth_, from, to);
  if (pendingClientHeight_ >= 0) pendingClientHeight_ = user::RescaleLength(pendingClientHeight_, from, to);
  if (!stored) {
    const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
    SetClientWidth(user::RescaleLength(clientWidth, from, to));
    SetClientHeight(user::RescaleLength(clientHeight, from, to));
  }
  children.Apply();
}

void TCustomForm::HandleDpiChanged(TMessage& message) {
  ScaleForDpi(LOWORD(message.WParam));
  // The suggestion's corner is taken; its size is the platform frame's guess, while the client
  // area scaled above is what the layout asks for.
  if (const auto* suggested = reinterpret_cast<const RECT*>(message.LParam)) SetBounds(suggested->left, suggested->top, Width(), Height());
  message.Result = 0;
}

void TCustomForm::ApplyStoredClientSize() {
  if (pendingClientWidth_ < 0 && pendingClientHeight_ < 0) return;
  const RECT client = Desktop::current().clientRect(WindowHandle());
  int width = Width(), height = Height();
  if (pendingClientWidth_ >= 0) width += pendingClientWidth_ - client.width();
  if (pendingClientHeight_ >= 0) height += pendingClientHeight_ - client.height();
  // While the layout is still being read, a component read later may change the frame around
  // the client area (a skinned frame does): the stored size is applied again once it is read.
  if (!IsLoading()) pendingClientWidth_ = pendingClientHeight_ = -1;
  SetBounds(Left(), Top(), width, height);
}

void TCustomForm::CreateWindowHandleDone() {
  Desktop& d = Desktop::current();
  ApplyStoredClientSize();
  if (windowState_ == wsMinimized) d.showWindow(WindowHandle(), SW_SHOWMINNOACTIVE);
  if (windowState_ == wsMaximized && Visible()) d.showWindow(WindowHandle(), SW_SHOWMAXIMIZED);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  RecreateWnd();
}

TWindowState TCustomForm::WindowState() const {
  if (WindowHandle()) {
    Desktop& d = Desktop::current();
    if (d.isIconic(WindowHandle())) return wsMinimized;
    if (d.isZoomed(WindowHandle())) return wsMaximized;
    return wsNormal;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState state) {
  windowState_ = state;
  if (!WindowHandle() || !Visible()) return;
  const int command = state == wsMinimized ? SW_MINIMIZE : state == wsMaximized ? SW_SHOWMAXIMIZED : SW_RESTORE;
  Desktop::current().showWindow(WindowHandle(), command);
}

void TCustomForm::SetClientWidth(int value) {
  if (WindowHandle() && !IsLoading()) {
    TControl::SetClientWidth(value);
  } else {
    pendingClientWidth_ = value;
  }
}

void TCustomForm::SetClientHeight(int value) {
  if (WindowHandle() && !IsLoading()) {
    TControl::SetClientHeight(value);
  } else {
    pendingClientHeight_ = value;
  }
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  if (control != nullptr && control->GetParentForm() != this && !IsLoading()) {
    throw EComponentError("Cannot focus a control of another form");
  }
  activeControl_ = control;
  if (control != nullptr && !IsLoading() && active_ && control->CanFocus()) control->SetFocus();
}

void TCustomForm::PlaceOnScreen() {
  if (placed_) return;
  placed_ = true;
  if (position_ == poScreenCenter || position_ == poDesktopCenter) {
    const gdi::Size screen = Desktop::current().screenSize();
    SetBounds((screen.cx - Width()) / 2, (screen.cy - Height()) / 2, Width(), Height());
  }
}

void TCustomForm::KeepInWorkArea() {
  if (Parent() != nullptr || !WindowHandle()) return;
  const RECT inside = keepInWorkArea(RECT::fromSize(Left(), Top(), Width(), Height()), Desktop::current().workArea());
  if (inside.left != Left() || inside.top != Top()) SetBounds(inside.left, inside.top, Width(), Height());
}

void TCustomForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  TControl::visible_ = visible;
  Desktop& d = Desktop::current();
  if (visible) {
    const bool firstShown = !placed_;
    PlaceOnScreen();
    if (!WindowHandle()) {
      CreateWnd();  // made visible
    } else {
      d.showWindow(WindowHandle(), windowState_ == wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    // Once the window has its size (a stored client size and a skinned frame are applied as it
    // is made): a stored place may be off this screen, or off it once the window is larger.
    if (firstShown) KeepInWorkArea();
    if (OnShow) OnShow(this);
  } else {
    if (WindowHandle()) d.showWindow(WindowHandle(), SW_HIDE);
    if (OnHide) OnHide(this);
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  if (WindowHandle()) {
    Desktop& d = Desktop::current();
    d.setWindowPos(WindowHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    d.setActiveWindow(WindowHandle());
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
  if (!CloseQuery()) return;
  const bool mainForm = Application != nullptr && Application->MainForm() == this;
  TCloseAction action = mainForm ? caFree : caHide;
  DoClose(action);
  if (action == caNone) return;
  if (mainForm) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    default: break;
  }
}

void TCustomForm::Release() {
  if (Application != nullptr) {
    Application->ReleaseForm(this);
  } else {
    Hide();
  }
}

void TCustomForm::FocusChanged(TWinControl* control) {
  activeControl_ = control;
  TMessage message{CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control), 0};
  WindowProc(message);
  Broadcast(message);
}

bool TCustomForm::IsShortCut(TMessage& message) {
  bool handled = false;
  if (OnShortCut) OnShortCut(message, handled);
  return handled;
}

void TCustomForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CLOSE:
      Close();
      message.Result = 0;
      return;
    case WM_ACTIVATE: {
      TWinControl::WndProc(message);
      const bool active = LOWORD(message.WParam) != WA_INACTIVE;
      active_ = active;
      if (active) {
        if (activeControl_ != nullptr && activeControl_->CanFocus()) {
          activeControl_->SetFocus();
        } else if (activeControl_ == nullptr) {
          SelectNext(nullptr, true, true);
        }
        if (OnActivate) OnActivate(this);
      } else if (OnDeactivate) {
        OnDeactivate(this);
      }
      return;
    }
    case WM_SIZE:
      TWinControl::WndProc(message);
      if (OnResize) OnResize(this);
      return;
    case WM_SHOWWINDOW:
      TWinControl::WndProc(message);
      return;
    case WM_DPICHANGED: HandleDpiChanged(message); return;
    case WM_SYSCOMMAND:
      if ((message.WParam & 0xFFF0) == SC_MINIMIZE && Application != nullptr && Application->MainForm() == this) {
        Application->Minimize();
        return;
      }
      // The desktop brings a minimized application back through its main window.
      if ((message.WParam & 0xFFF0) == SC_RESTORE && Application != nullptr && Application->MainForm() == this &&
          Application->Minimized()) {
        Application->Restore();
        return;
      }
      break;
    default: break;
  }
  TWinControl::WndProc(message);
}

void TCustomForm::PaintWindow(gdi::DeviceContext& dc) {
  if (!OnPaint) return;
  canvas_.SetHandle(&dc);
  canvas_.Font().Assign(Font());
  canvas_.BrushColor = Color();
  const sys::ScopeExit releaseDc([&] { canvas_.SetHandle(nullptr); });
  OnPaint(this);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component == activeControl_) activeControl_ = nullptr;
  TWinControl::Notification(component, operation);
}

}  // namespace classlib
