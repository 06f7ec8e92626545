// TApplication: the program's application object. It owns the forms it creates (the first
// one becomes the main form), runs the message loop until the main form closes, lets OnMessage
// see (and mark handled) every queued message before it is dispatched, gives key presses to the
// forms' short-cut hooks and moves the focus on Tab, and is the top-level exception handler: an
// exception that leaves a message handler is shown in a message box and the loop goes on.
//
// The skin layer announces skin changes to every form through FormsInOrder and SendToForm
// (an adapter above this layer turns them into its own interface).
//
// One application object exists at a time; `Application` points to it.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/component.h"
#include "platform/classlib/form.h"
#include "platform/classlib/menu_presenter.h"
#include "platform/system/scope_exit.h"
#include "platform/user/types.h"

namespace classlib {

using TMessageEvent = std::function<void(user::MSG& Msg, bool& Handled)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  // Hooks the application into the desktop of this process: the message hook and the menu
  // window that shows popup menus. Needs the desktop.
  void Initialize();

  // Creates a form of class T owned by the application, stores it in reference, reads its
  // layout (InitInheritedComponent) and makes it the main form when it is the first form.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    sys::ScopeExit freeOnFailure([&] {
      reference = nullptr;
      TComponent::Free(form);
    });
    form->InitInheritedComponent();
    freeOnFailure.dismiss();
    if (mainForm_ == nullptr) mainForm_ = form;
  }

  TCustomForm* MainForm() const { return mainForm_; }
  // The application's forms in creation order.
  int FormCount() const;
  TCustomForm* Forms(int index) const;
  // The forms in the order skin changes are announced: the main form first, then the others
  // in creation order.
  std::vector<TCustomForm*> FormsInOrder() const;
  // Sends a message to a form's window (made first when it does not exist) and waits.
  user::LRESULT SendToForm(TCustomForm* form, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam);

  // Shows the main form and handles messages until it closes (or Terminate).
  void Run();
  // Handles every message pending now.
  void ProcessMessages();
  // Waits for one message and handles it; false once the loop has been told to end.
  bool HandleMessage();
  // Ends the message loop.
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The top-level handler: OnException, or a message box with the exception's message.
  void HandleException(TObject* sender, std::exception_ptr error);
  // For catch blocks of message handlers: hands the exception being handled to the
  // application, or rethrows it when there is no application.
  static void HandleCurrentException(TObject* sender);
  void ShowException(const std::string& message);

  // Minimizes the whole application (the main form; the other forms hide) and brings it back.
  void Minimize();
  void Restore();
  bool Minimized() const { return minimized_; }
  // While set, Minimize hides the main form instead of iconifying it: an application that
  // lives in the tray while minimized keeps no task-bar button (TTrayIcon sets it).
  bool MinimizeHidesMainForm = false;

  int MessageBox(const std::string& text, const std::string& caption, user::UINT flags);

  // Frees a form after the messages queued now (TCustomForm::Release).
  void ReleaseForm(TCustomForm* form);
  // Called by a form that is being destroyed.
  void FormDestroyed(TCustomForm* form);

  std::string Title = "Albumora";
  TMessageEvent OnMessage;
  TExceptionEvent OnException;
  TNotifyEvent OnMinimize;
  TNotifyEvent OnRestore;

 private:
  bool FilterMessage(user::MSG& msg);
  bool IsKeyMessage(user::MSG& msg);

  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool initialized_ = false;
  bool minimized_ = false;
  std::vector<TCustomForm*> hiddenByMinimize_;
  std::vector<TCustomForm*> releasing_;
  TMenuWindowPresenter menuPresenter_;
};

extern TApplication* Application;

}  // namespace classlib
