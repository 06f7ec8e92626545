// The system's side of an Interruption: hears SIGINT and SIGTERM (or their Windows console
// counterparts) from when it is made until it goes, and passes each on as its signal number.
#pragma once

#include <functional>
#include <memory>

#include "app/interruption.h"

namespace app {

class Interruption::SystemWatch {
 public:
  using Deliver = std::function<void(int signal)>;
  explicit SystemWatch(Deliver deliver);
  ~SystemWatch();
  SystemWatch(const SystemWatch&) = delete;
  SystemWatch& operator=(const SystemWatch&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace app
