// The desktop display on SDL2: one borderless SDL window per top-level window, shaped by the
// window region, popups (tool and top-most windows that never take activation) as
// override-redirect popup windows, the global cursor, mouse capture, text input, the
// clipboard and per-window opacity. A minimized window is iconified when a window manager runs
// (and its restore from the task bar or icon becomes the window's restore), else hidden. Events are fetched on the user-interface thread and
// turned into the desktop's queued input at screen coordinates.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/user/display_backend.h"

struct SDL_Window;
struct _XDisplay;
struct SDL_Cursor;
union SDL_Event;

namespace display {

class SdlDisplay final : public user::DisplayBackend {
 public:
  // Throws std::runtime_error when SDL's video subsystem cannot start (no display).
  SdlDisplay();
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void attach(user::Desktop& desktop) override;
  void detach() override;
  gdi::Size screenSize() const override { return screen_; }
  gdi::Rect workArea() const override { return work_; }
  // Xft.dpi of the X server's resources (what desktop settings set), else 96.
  int dpi() const override { return dpi_; }

  void windowChanged(user::HWND hwnd, unsigned changes) override;
  void surfaceChanged(user::HWND hwnd, const gdi::Rect& rect) override;
  void flush() override;
  bool needsPolling() const override { return true; }
  void pollEvents(user::Millis maxWait) override;
  void wake() override;

  void setCursorShape(int idc) override;
  void warpCursor(gdi::Point screen) override;
  void captureChanged(bool captured) override;
  std::string clipboardText() const override;
  void setClipboardText(const std::string& text) override;

  // The SDL window showing a top-level window (null when it is not shown).
  SDL_Window* nativeWindow(user::HWND hwnd) const;
  // The whole screen as the display server shows it, read back from the X server (an empty
  // bitmap when the server cannot be read).
  gdi::Bitmap grabScreen() const;

 private:
  struct Shown {
    SDL_Window* window = nullptr;
    bool dirty = true;
    bool popup = false;  // never takes activation
    gdi::Size shapeSize;
  };
  void create(user::HWND hwnd);
  void destroy(user::HWND hwnd);
  void applyShape(user::HWND hwnd, Shown& shown);
  void present(user::HWND hwnd, Shown& shown);
  void handle(const SDL_Event& event);
  user::HWND hwndOf(unsigned windowId) const;
  void takeFocusOnClick(unsigned windowId);
  bool mapPopup(SDL_Window* window, bool show);
  // Where the pointer is on the screen now.
  gdi::Point pointerOnScreen() const;

  gdi::Size screen_;
  gdi::Rect work_;
  int dpi_ = 96;
  std::map<user::HWND, Shown> windows_;
  std::map<int, SDL_Cursor*> cursors_;
  unsigned wakeEvent_ = 0;
  bool windowManager_ = true;
  // A connection of our own to the X server for reading the pointer (null on other displays).
  _XDisplay* pointerDisplay_ = nullptr;
};

}  // namespace display
