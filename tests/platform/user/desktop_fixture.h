// A fresh desktop on the headless display and a virtual clock for each test, and a window
// class that records every message its windows receive.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/display/headless_display.h"
#include "platform/user/clock.h"
#include "platform/user/desktop.h"

namespace user_test {

using namespace user;

struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class DesktopTest : public ::testing::Test {
 protected:
  using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

  DesktopTest() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{800, 600}, {0, 0, 800, 560}});
    screen = headless.get();
    desktop = std::make_unique<Desktop>(DesktopOptions{clock, std::move(headless)});
    WindowClass recorder;
    recorder.name = "Recorder";
    recorder.background = 0xFFFFFF;
    recorder.proc = [this](HWND h, UINT m, WPARAM w, LPARAM l) { return record(h, m, w, l); };
    desktop->registerClass(recorder);
    recorder.name = "RecorderDbl";
    recorder.style = CS_DBLCLKS;
    desktop->registerClass(recorder);
  }

  ~DesktopTest() override {
    // Handlers may refer to the finished test's locals; the windows still close normally.
    handlers.clear();
    desktop.reset();
  }

  LRESULT record(HWND h, UINT m, WPARAM w, LPARAM l) {
    log.push_back({h, m, w, l});
    if (auto it = handlers.find({h, m}); it != handlers.end()) return it->second(h, m, w, l);
    if (auto it = handlers.find({HWND{}, m}); it != handlers.end()) return it->second(h, m, w, l);
    return Desktop::current().defWindowProc(h, m, w, l);
  }

  // Handles msg for one window (or, with a null handle, for every recorded window).
  void on(HWND h, UINT m, Handler handler) { handlers[{h, m}] = std::move(handler); }

  // The messages one window received, in order, leaving out those in `ignore`.
  std::vector<UINT> messagesOf(HWND h, const std::set<UINT>& ignore = {}) const {
    std::vector<UINT> out;
    for (const Received& r : log)
      if (r.hwnd == h && !ignore.count(r.msg)) out.push_back(r.msg);
    return out;
  }
  // Only the messages in `keep`, of every window, as (window, message).
  std::vector<std::pair<HWND, UINT>> sequence(const std::set<UINT>& keep) const {
    std::vector<std::pair<HWND, UINT>> out;
    for (const Received& r : log)
      if (keep.count(r.msg)) out.push_back({r.hwnd, r.msg});
    return out;
  }
  std::vector<Received> received(HWND h, UINT m) const {
    std::vector<Received> out;
    for (const Received& r : log)
      if (r.hwnd == h && r.msg == m) out.push_back(r);
    return out;
  }

  HWND createTop(const RECT& r, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, DWORD exStyle = 0,
                 const char* cls = "Recorder") {
    return desktop->createWindow(exStyle, cls, "top", style, r.left, r.top, r.width(), r.height());
  }
  HWND createChild(HWND parent, const RECT& r, DWORD style = WS_CHILD | WS_VISIBLE, std::intptr_t id = 1,
                   const char* cls = "Recorder") {
    return desktop->createWindow(0, cls, "child", style, r.left, r.top, r.width(), r.height(), parent, id);
  }

  void pump() { desktop->processPendingMessages(); }

  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(1000);
  std::vector<Received> log;
  std::map<std::pair<HWND, UINT>, Handler> handlers;
  display::HeadlessDisplay* screen = nullptr;
  std::unique_ptr<Desktop> desktop;
};

}  // namespace user_test
