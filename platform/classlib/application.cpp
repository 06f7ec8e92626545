/*
 * Runs the message loop and owns the application-wide policies on it. Initialize installs
 * FilterMessage as the desktop's message filter and the menu presenter; Run calls it when needed,
 * then HandleMessage until the quit message arrives. FilterMessage frees released forms, then
 * offers each message to the menu tracker, OnMessage and the key handling (short-cuts, Tab, Return
 * and Escape, Alt accelerators). Exceptions from dispatch or filtering go to HandleException, so
 * the loop continues. Minimize, Restore and ReleaseForm keep lists of forms that FormDestroyed
 * prunes.
 */
#include "platform/classlib/application.h"

#include <algorithm>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/menu_tracker.h"
#include "platform/classlib/menus.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace classlib {

using namespace user;

TApplication* Application = nullptr;

namespace {
// A thread message (no window) that frees the forms Release asked to free.
constexpr UINT kReleaseForms = CM_BASE + 0x100;
}  // namespace

const ClassInfo& TApplication::ClassType() {
  static const ClassInfo info = ClassBuilder<TApplication>("TApplication", TComponent::ClassType()).Build();
  return info;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  // Only the first application constructed becomes the global one; the destructor clears it only
  // if it is still this object.
  if (Application == nullptr) Application = this;
}

TApplication::~TApplication() {
  if (initialized_) {
    // The hooks are removed only when Initialize set them, and the presenter only when it is still
    // this object's.
    if (PopupMenuPresenter() == &menuPresenter_) SetPopupMenuPresenter(nullptr);
    if (Desktop* d = Desktop::currentOrNull()) d->setMessageFilter(nullptr);
  }
  // The forms go before the application stops being the application.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  Desktop& d = Desktop::current();
  d.setMessageFilter([this](MSG& msg) { return FilterMessage(msg); });
  SetPopupMenuPresenter(&menuPresenter_);
  initialized_ = true;
}

int TApplication::FormCount() const {
  int count = 0;
  // Only forms owned by this application count, so the indexes of Forms match this count.
  for (TCustomForm* form : TCustomForm::AllForms()) count += form->Owner() == this ? 1 : 0;
  return count;
}

TCustomForm* TApplication::Forms(int index) const {
  int i = 0;
  for (TCustomForm* form : TCustomForm::AllForms()) {
    if (form->Owner() != this) continue;
    if (i++ == index) return form;
  }
  // Negative indexes and indexes past the owned forms both end here.
  throw EListError("Form index out of bounds (" + std::to_string(index) + ")");
}

std::vector<TCustomForm*> TApplication::FormsInOrder() const {
  std::vector<TCustomForm*> forms;
  // Every known form is listed, not only those owned by this application.
  if (mainForm_ != nullptr) forms.push_back(mainForm_);
  for (TCustomForm* form : TCustomForm::AllForms()) {
    if (form != mainForm_) forms.push_back(form);
  }
  return forms;
}

LRESULT TApplication::SendToForm(TCustomForm* form, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (form == nullptr) return 0;
  const auto& forms = TCustomForm::AllForms();
  // A form no longer in the list of live forms gets nothing, so a pointer kept after the form was
  // freed is never used.
  if (std::find(forms.begin(), forms.end(), form) == forms.end()) return 0;
  return Desktop::current().sendMessage(form->Handle(), msg, wParam, lParam);
}

void TApplication::Run() {
  if (!initialized_) Initialize();
  terminated_ = false;
  if (mainForm_ != nullptr && !mainForm_->Visible()) mainForm_->Show();
  while (HandleMessage()) {
  }
}

bool TApplication::HandleMessage() {
  if (terminated_) return false;
  Desktop& d = Desktop::current();
  try {
    MSG msg;
    // getMessage answers false on the quit message, which Terminate posts; that is where the loop
    // learns to stop.
    if (!d.getMessage(msg)) {
      terminated_ = true;
      return false;
    }
    d.filterAndDispatch(msg);
  } catch (...) {
    HandleException(this, std::current_exception());
  }
  return !terminated_;
}

void TApplication::ProcessMessages() {
  Desktop& d = Desktop::current();
  // An exception ends one pass early; the loop starts another pass so the messages still pending
  // are handled.
  for (;;) {
    try {
      if (!d.processPendingMessages()) terminated_ = true;
      return;
    } catch (...) {
      HandleException(this, std::current_exception());
    }
  }
}

void TApplication::Terminate() {
  // terminated_ is not set here; it is set when the posted quit message is taken from the queue.
  if (Desktop* d = Desktop::currentOrNull()) d->postQuitMessage(0);
}

void TApplication::HandleException(TObject* sender, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    if (OnException) {
      OnException(sender, e);
    } else {
      ShowException(e.what());
    }
  } catch (...) {
    ShowException("Unknown error");
  }
}

void TApplication::HandleCurrentException(TObject* sender) {
  // The bare throw rethrows the exception being handled, so this may be called only inside a catch
  // block.
  if (Application == nullptr) throw;
  Application->HandleException(sender, std::current_exception());
}

void TApplication::ShowException(const std::string& message) { MessageBox(message, Title, MB_OK | MB_ICONERROR); }

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  HWND owner;
  if (mainForm_ != nullptr && mainForm_->WindowHandle()) owner = mainForm_->WindowHandle();
  return Desktop::current().messageBox(owner, text, caption, flags);
}

void TApplication::Minimize() {
  if (minimized_ || mainForm_ == nullptr) return;
  minimized_ = true;
  hiddenByMinimize_.clear();
  // The forms hidden now are remembered so that Restore shows exactly these again.
  for (TCustomForm* form : TCustomForm::AllForms()) {
    if (form != mainForm_ && form->Visible()) {
      hiddenByMinimize_.push_back(form);
      if (form->WindowHandle()) Desktop::current().showWindow(form->WindowHandle(), SW_HIDE);
    }
  }
  if (mainForm_->WindowHandle()) {
    Desktop::current().showWindow(mainForm_->WindowHandle(), MinimizeHidesMainForm ? SW_HIDE : SW_MINIMIZE);
  }
  if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  if (mainForm_ != nullptr && mainForm_->WindowHandle())
    Desktop::current().showWindow(mainForm_->WindowHandle(), SW_RESTORE);
  const auto& forms = TCustomForm::AllForms();
  for (TCustomForm* form : hiddenByMinimize_) {
    // A remembered form is shown only if it still exists; SW_SHOWNA shows it without activating
    // it.
    if (std::find(forms.begin(), forms.end(), form) != forms.end() && form->WindowHandle())
      Desktop::current().showWindow(form->WindowHandle(), SW_SHOWNA);
  }
  hiddenByMinimize_.clear();
  if (OnRestore) OnRestore(this);
}

void TApplication::ReleaseForm(TCustomForm* form) {
  // A form asked to be released twice is queued once and only one message is posted for it.
  if (std::find(releasing_.begin(), releasing_.end(), form) != releasing_.end()) return;
  releasing_.push_back(form);
  form->Hide();
  // The form is hidden now and freed later, when FilterMessage meets the posted thread message, so
  // the handler that called Release can still return through the form.
  Desktop::current().postThreadMessage(kReleaseForms);
}

void TApplication::FormDestroyed(TCustomForm* form) {
  if (mainForm_ == form) mainForm_ = nullptr;
  releasing_.erase(std::remove(releasing_.begin(), releasing_.end(), form), releasing_.end());
  hiddenByMinimize_.erase(std::remove(hiddenByMinimize_.begin(), hiddenByMinimize_.end(), form),
                          hiddenByMinimize_.end());
}

namespace {

// Offers a dialog key (CM_DIALOGKEY: Return, Escape) or an accelerator (CM_DIALOGCHAR) to the
// controls of a form, children before their own children, until one takes it (answers non-zero).
bool OfferToControls(TWinControl& parent, UINT msg, WPARAM key) {
  // Depth first: each child is offered the key, then its own children, before the next sibling.
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* child = parent.Controls(i);
    if (!child->Visible() || !child->Enabled()) continue;
    if (child->Perform(msg, key) != 0) return true;
    if (auto* win = dynamic_cast<TWinControl*>(child); win != nullptr && OfferToControls(*win, msg, key)) return true;
  }
  return false;
}

}  // namespace

bool TApplication::IsKeyMessage(MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  TWinControl* control = nullptr;
  Desktop& d = Desktop::current();
  // Climbs from the message's window through its parents to the nearest window that belongs to a
  // class-library control.
  for (HWND h = msg.hwnd; h && control == nullptr; h = d.parent(h)) control = TWinControl::FindControl(h);
  if (control == nullptr) return false;
  TCustomForm* form = control->GetParentForm();
  if (form == nullptr) return false;
  TMessage key{msg.message, msg.wParam, msg.lParam, 0};
  if (form->IsShortCut(key)) return true;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
    const TShiftState shift = KeyboardShiftState();
    // Ctrl+Tab and Alt+Tab are left to the control and the system.
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    // Starting from null when the form itself has focus makes SelectNext pick the first control;
    // Shift+Tab moves backwards.
    return form->SelectNext(control == form ? nullptr : control, !shift.Contains(ssShift));
  }
  // Return and Escape go to the form's default and cancel buttons, unless the focus control
  // takes them itself.
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
    // A control that asks for all keys keeps Return and Escape, so the default and cancel buttons
    // never see them.
    if ((d.sendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, toLParam(&msg)) & DLGC_WANTALLKEYS) != 0) return false;
    return OfferToControls(*form, CM_DIALOGKEY, msg.wParam);
  }
  // Alt with a letter or digit: the control whose caption marks it as its accelerator.
  const bool letter = msg.wParam >= 'A' && msg.wParam <= 'Z';
  if (msg.message == WM_SYSKEYDOWN && (letter || (msg.wParam >= '0' && msg.wParam <= '9'))) {
    // Letters are passed in lower case: Alt+F arrives as 'F' and is offered as 'f'; digits pass as
    // they are.
    return OfferToControls(*form, CM_DIALOGCHAR, letter ? msg.wParam - 'A' + 'a' : msg.wParam);
  }
  return false;
}

bool TApplication::FilterMessage(MSG& msg) {
  // The release message has no window, so it is recognised before any other filtering and
  // consumed.
  if (!msg.hwnd && msg.message == kReleaseForms) {
    std::vector<TCustomForm*> forms;
    // Swapping empties the list before the forms are freed, so FormDestroyed and Release calls
    // made while freeing do not change the list being walked.
    forms.swap(releasing_);
    for (TCustomForm* form : forms) TComponent::Free(form);
    return true;
  }
  bool handled = false;
  try {
    // An open menu sees messages before OnMessage and the key handling.
    if (TMenuTracker::FilterApplicationMessage(msg)) return true;
    if (OnMessage) {
      // The handler may put another in its place while it runs.
      const TMessageEvent handler = OnMessage;
      handler(msg, handled);
    }
    if (!handled) handled = IsKeyMessage(msg);
  } catch (...) {
    HandleException(this, std::current_exception());
    // A message whose filtering threw is treated as handled and is not dispatched.
    handled = true;
  }
  return handled;
}

}  // namespace classlib
