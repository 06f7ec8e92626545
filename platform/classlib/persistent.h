// TObject: the root of the class library's classes (run-time class information, virtual
// destruction). TPersistent: objects whose published properties can be stored and set by name.
#pragma once

#include <functional>
#include <string>

#include "platform/classlib/class_info.h"

namespace classlib {

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  static const ClassInfo& ClassType();
  virtual const ClassInfo& classInfo() const { return ClassType(); }
  const std::string& ClassName() const { return classInfo().Name(); }
  bool InheritsFrom(const ClassInfo& info) const { return classInfo().InheritsFrom(info); }
};

// The common event: something happened to Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
 public:
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  // Copies the state of source; raises EConvertError when source is of a kind this class
  // cannot take.
  virtual void Assign(const TPersistent& source);
};

}  // namespace classlib
