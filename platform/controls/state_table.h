// The per-window state of a control class: a window procedure of a registered class finds
// the object of the window it is called for here. The table lives as long as the class
// registration that captured it; entries go when their window is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/user/desktop.h"
#include "platform/user/types.h"
#include "platform/user/window_class.h"

namespace controls {

template <typename State>
class StateTable {
 public:
  // Shared, so that a message handler keeps its object alive even when a notification it
  // sends destroys the window.
  std::shared_ptr<State> find(user::HWND hwnd) const {
    auto it = states_.find(hwnd.value);
    return it == states_.end() ? nullptr : it->second;
  }
  template <typename... Args>
  std::shared_ptr<State> create(user::HWND hwnd, Args&&... args) {
    auto& slot = states_[hwnd.value];
    slot = std::make_shared<State>(hwnd, std::forward<Args>(args)...);
    return slot;
  }
  void erase(user::HWND hwnd) { states_.erase(hwnd.value); }

 private:
  std::unordered_map<std::uint32_t, std::shared_ptr<State>> states_;
};

// The window procedure of a control class whose windows each own a State: the object is made
// at WM_NCCREATE, handles every message through State::handle, and goes at WM_NCDESTROY.
// Messages before WM_NCCREATE go to the default procedure.
template <typename State>
user::WindowProc stateWindowProc() {
  auto table = std::make_shared<StateTable<State>>();
  return [table](user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam) -> user::LRESULT {
    std::shared_ptr<State> state = table->find(hwnd);
    if (!state) {
      if (msg != user::WM_NCCREATE) return user::Desktop::current().defWindowProc(hwnd, msg, wParam, lParam);
      state = table->create(hwnd);
    }
    if (msg == user::WM_NCDESTROY) {
      table->erase(hwnd);
      return user::Desktop::current().defWindowProc(hwnd, msg, wParam, lParam);
    }
    return state->handle(msg, wParam, lParam);
  };
}

}  // namespace controls
