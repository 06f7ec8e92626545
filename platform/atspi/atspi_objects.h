// The program's accessibles on the accessibility bus: answers the AT-SPI2 method calls and
// property reads (Accessible, Application, Component, Action, Text, EditableText, Selection,
// Table) from a snapshot of the model, and carries out the operations through the model.
//
// Object paths: the application is /org/a11y/atspi/accessible/root; every other element is
// /org/a11y/atspi/accessible/<object>_<part>, its AccId, so a path names the same row or
// button for as long as it exists. The snapshot is made again after an operation, after an
// event, and once it is older than kSnapshotLifetime.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/atspi/dbus_message_io.h"
#include "platform/classlib/accessibility.h"

namespace atspi {

inline constexpr std::chrono::milliseconds kSnapshotLifetime{100};

class AtspiObjects {
 public:
  // defer runs an operation after the answer has gone (a default action may open a modal
  // message box; the assistive technology must not wait for it to close).
  AtspiObjects(const DbusLibrary& dbus, std::function<void(std::function<void()>)> defer);

  void SetBusName(std::string name) { busName_ = std::move(name); }
  void SetDesktop(ObjectRef desktop) { desktop_ = std::move(desktop); }
  const std::string& BusName() const { return busName_; }

  // The answer to a method call (a return or an error), for the caller to send and release.
  DBusMessage* Answer(DBusMessage* call);

  const classlib::AccessibleTree& Tree();
  void Invalidate() { tree_.reset(); }
  std::string PathOf(const classlib::AccessibleElement& element) const;
  std::string PathOf(classlib::AccId id) const;
  ObjectRef RefOf(int index);

 private:
  int IndexOfPath(const std::string& path);
  DBusMessage* Error(DBusMessage* call, const char* name, const std::string& text) const;
  bool WriteProperty(MessageWriter& out, int index, const std::string& interface, const std::string& property);
  DBusMessage* Properties(DBusMessage* call, int index, const std::string& member);
  DBusMessage* Accessible(DBusMessage* call, int index, const std::string& member);
  DBusMessage* Component(DBusMessage* call, int index, const std::string& member);
  DBusMessage* Action(DBusMessage* call, int index, const std::string& member);
  DBusMessage* Text(DBusMessage* call, int index, const std::string& member);
  DBusMessage* EditableText(DBusMessage* call, int index, const std::string& member);
  DBusMessage* Selection(DBusMessage* call, int index, const std::string& member);
  DBusMessage* Table(DBusMessage* call, int index, const std::string& member);
  // The deepest shown element under the screen point, from index down.
  int ElementAt(int index, gdi::Point screen);
  // The point in screen coordinates, from coordinates of coordType (0 screen, 1 the window,
  // 2 the parent) relative to the element at index; and the other way.
  gdi::Point ToScreen(int index, gdi::Point p, std::uint32_t coordType);
  gdi::Point FromScreen(int index, gdi::Point p, std::uint32_t coordType);
  std::vector<int> SelectedChildren(int index);

  const DbusLibrary& dbus_;
  std::function<void(std::function<void()>)> defer_;
  std::string busName_;
  ObjectRef desktop_;
  std::optional<classlib::AccessibleTree> tree_;
  std::chrono::steady_clock::time_point treeMade_;
};

}  // namespace atspi
