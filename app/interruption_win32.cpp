// The console's requests to end reach a handler the system calls on a thread of its own:
// Ctrl+C is delivered as SIGINT, Ctrl+Break and the console's closing as SIGTERM, so that
// the exit codes (130, 143) are the same as on Linux.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>

#include "app/interruption_watch.h"

namespace app {
namespace {

constexpr int kInterrupt = 2;   // SIGINT
constexpr int kTerminate = 15;  // SIGTERM

std::mutex deliverMutex;
std::function<void(int)>* activeDeliver = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event) {
  const int signal = event == CTRL_C_EVENT ? kInterrupt : kTerminate;
  std::lock_guard lock(deliverMutex);
  if (activeDeliver == nullptr) return FALSE;  // the system's default: the process ends
  (*activeDeliver)(signal);
  return TRUE;
}

}  // namespace

struct Interruption::SystemWatch::State {
  Deliver deliver;
};

Interruption::SystemWatch::SystemWatch(Deliver deliver) : state_(std::make_unique<State>()) {
  state_->deliver = std::move(deliver);
  {
    std::lock_guard lock(deliverMutex);
    activeDeliver = &state_->deliver;
  }
  SetConsoleCtrlHandler(&onConsoleEvent, TRUE);
}

Interruption::SystemWatch::~SystemWatch() {
  SetConsoleCtrlHandler(&onConsoleEvent, FALSE);
  std::lock_guard lock(deliverMutex);
  activeDeliver = nullptr;
}

}  // namespace app
