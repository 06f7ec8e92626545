// The class library's error types. Every error is an exception carrying a readable message;
// the application's top-level handler shows that message.
#pragma once

#include <stdexcept>
#include <string>

namespace classlib {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A component operation that is not allowed (duplicate or invalid name, wrong nesting).
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

// Reading or writing past what a stream holds, or a stream that cannot do what was asked.
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// An index outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;
};

// A value of the wrong type or out of range, given to a published property by name.
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};

// Assigning one persistent object from another of a kind it cannot take.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An object used as a class it is not (a component whose owner must be a form, and is not).
class EInvalidCast : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace classlib
