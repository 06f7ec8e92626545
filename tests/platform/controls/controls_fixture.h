// A desktop on the headless display with the control classes registered and a recording
// top-level window to hold the controls under test.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/controls/controls.h"
#include "tests/platform/user/desktop_fixture.h"

namespace controls_test {

using namespace user;
using namespace controls;
using user::HWND;
using user::LPARAM;
using user::LRESULT;
using user::UINT;
using user::WPARAM;

class ControlsTest : public user_test::DesktopTest {
 protected:
  ControlsTest() {
    registerControlClasses(*desktop);
    top = createTop(RECT::fromSize(0, 0, 600, 400), WS_POPUP | WS_VISIBLE);
    pump();
  }

  // The screen point of a point in a window's client area.
  POINT at(HWND h, POINT client) const { return desktop->clientToScreen(h, client); }

  // Key presses with modifiers held.
  void keyWith(UINT modifier, UINT key) {
    screen->keyDown(modifier);
    screen->pressKey(key);
    screen->keyUp(modifier);
    pump();
  }
  void key(UINT k) {
    screen->pressKey(k);
    pump();
  }

  // Colour of a pixel of a window, read back from the composed surface.
  gdi::Color pixelOf(HWND h, int x, int y) const { return desktop->captureWindow(h).colorAt(x, y); }

  HWND top;
};

}  // namespace controls_test
