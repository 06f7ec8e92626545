// The error a stored layout raises when it cannot be read: where (source name, line, column,
// both 1-based, columns counted in characters) and what.
#pragma once

#include <string>

#include "platform/classlib/exceptions.h"

namespace classlib {

struct SourcePos {
  int line = 1;
  int column = 1;
};

class ELayoutError : public EReadError {
 public:
  ELayoutError(const std::string& source, SourcePos pos, const std::string& what)
      : EReadError(source + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " + what),
        pos_(pos),
        reason_(what) {}
  int Line() const { return pos_.line; }
  int Column() const { return pos_.column; }
  const std::string& Reason() const { return reason_; }

 private:
  SourcePos pos_;
  std::string reason_;
};

}  // namespace classlib
