// The Windows way to assistive technology: the program's accessibility model served to screen
// readers, speech and switch control through Microsoft Active Accessibility (an IAccessible per
// element, through WM_GETOBJECT and LresultFromObject; NotifyWinEvent for the events) and
// UI Automation (a fragment per element under a fragment root per window, through
// UiaReturnRawElementProvider; the Invoke, Value, Selection, SelectionItem, Grid, GridItem,
// Table and TableItem patterns where an element has them).
//
// The bridge starts when the first request for a window's accessible object arrives (nothing
// is built, numbered or loaded before: uiautomationcore.dll is loaded then). Every call, from
// the system or from the model's events, comes on the user-interface thread, which the bridge
// makes a single-threaded COM apartment. Objects handed out stay safe to hold after their
// element, their window or the bridge is gone: they answer that the element is not available.
//
// This header names no Windows types: the program (app/assistive_technology_win32.cpp) links
// it to the Windows display.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/classlib/accessible.h"

namespace msaa {

// What the bridge needs from the program around it.
struct BridgeServices {
  // Runs work once the call being answered is over (a default action may open a modal box; the
  // assistive technology must not wait for it), and events once the handler that raised them
  // is done.
  std::function<void(std::function<void()>)> defer;
  // The element the desktop's top-level window shows (a form), if the program knows it.
  std::function<std::optional<classlib::AccId>(std::uint32_t window)> elementOfWindow;
  // The system's window (an HWND) showing a top-level element, or null.
  std::function<void*(classlib::AccId element)> nativeWindowOf;
};

class Bridge {
 public:
  virtual ~Bridge() = default;
  // Answers a WM_GETOBJECT of the system's window nativeWindow, which shows the desktop's
  // window `window`: true with the result for the window procedure, false to leave it to the
  // system.
  virtual bool AnswerObjectRequest(std::uint32_t window, void* nativeWindow, std::uintptr_t flags, std::intptr_t objectId,
                                   std::intptr_t& result) = 0;
  // The system's window goes: the UI Automation provider handed out for it is let go.
  virtual void NativeWindowClosing(void* nativeWindow) = 0;
};

// Whether a WM_GETOBJECT asks for what the bridge serves (the client area's IAccessible, or the
// UI Automation root): only these start it.
bool AsksForAccessibleObject(std::intptr_t objectId);

// The bridge, listening to the model from now on.
std::unique_ptr<Bridge> StartBridge(BridgeServices services);

}  // namespace msaa
