// The desktop: one per process (tests make a fresh one per test). It owns the window table,
// the message queue, the clock and its timers, capture, focus and the active window, the
// cursor, the display backend and the message-box answerer. Windows belong to the thread that
// made the desktop (the user-interface thread); other threads post messages, send them (and
// wait until the user-interface thread has handled them) or run a function there.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/region.h"
#include "platform/gdi/system_metrics.h"
#include "platform/user/clock.h"
#include "platform/user/display_backend.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system_values.h"
#include "platform/user/tray.h"
#include "platform/user/types.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace gdi {
class DeviceContext;
}

namespace user {

class WindowDC;
class PaintDC;
using HDC = gdi::DeviceContext*;

enum class MouseButton { Left, Right, Middle };

struct MessageBoxRequest {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type = MB_OK;
};
// Answers a modal message box with IDOK, IDCANCEL, ...: a person on a desktop, a callback in
// tests and on the command line. Runs on the user-interface thread.
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;

// Sees every message the loop fetches before it is dispatched; answering true keeps the
// message from being dispatched.
using MessageFilter = std::function<bool(MSG&)>;

struct DesktopOptions {
  std::shared_ptr<Clock> clock;             // default: a RealClock
  std::unique_ptr<DisplayBackend> display;  // default: a NullDisplay
};

class Desktop final : private ClockListener {
 public:
  explicit Desktop(DesktopOptions options = {});
  ~Desktop() override;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // The desktop of this process; throws std::logic_error when there is none.
  static Desktop& current();
  static Desktop* currentOrNull();

  Clock& clock() { return *clock_; }
  DisplayBackend& display() { return *display_; }
  bool isUiThread() const { return std::this_thread::get_id() == uiThread_; }

  // ---- classes and windows (desktop.cpp) ----
  // Registers or replaces a class.
  void registerClass(WindowClass windowClass);
  bool isClassRegistered(std::string_view name) const;

  // Creates a window with the usual messages (WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE,
  // WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY to the parent, then showing when WS_VISIBLE).
  // Returns a null handle when the class is unknown or WM_NCCREATE/WM_CREATE refuse.
  HWND createWindow(DWORD exStyle, std::string_view className, std::string_view title, DWORD style, int x,
                    int y, int width, int height, HWND parent = {}, std::intptr_t id = 0, void* param = nullptr);
  // Destroys the window, its owned windows and its children (WM_DESTROY parent first,
  // WM_NCDESTROY children first).
  bool destroyWindow(HWND hwnd);
  bool isWindow(HWND hwnd) const { return find(hwnd) != nullptr; }

  std::string className(HWND hwnd) const;
  // The first top-level window (z-order) of the class, and of the title when given.
  HWND findWindow(std::string_view className, std::optional<std::string_view> title = std::nullopt) const;
  std::string windowText(HWND hwnd) const;
  bool setWindowText(HWND hwnd, std::string_view text);  // through WM_SETTEXT

  DWORD style(HWND hwnd) const;
  DWORD exStyle(HWND hwnd) const;
  // Style changes go through WM_STYLECHANGING/WM_STYLECHANGED; they return the old value.
  // A frame change needs setWindowPos with SWP_FRAMECHANGED, as on the platform.
  DWORD setStyle(HWND hwnd, DWORD style);
  DWORD setExStyle(HWND hwnd, DWORD exStyle);
  // GWL_STYLE, GWL_EXSTYLE, GWL_ID, GWLP_USERDATA.
  std::intptr_t windowLong(HWND hwnd, int index) const;
  std::intptr_t setWindowLong(HWND hwnd, int index, std::intptr_t value);

  WindowProc windowProc(HWND hwnd) const;
  // Replaces the procedure and returns the previous one, which the new one may chain to
  // with callWindowProc.
  WindowProc setWindowProc(HWND hwnd, WindowProc proc);
  static LRESULT callWindowProc(const WindowProc& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent(HWND hwnd) const;
  HWND owner(HWND hwnd) const;
  HWND topLevelOf(HWND hwnd) const;  // the window itself for a top-level window
  bool isChild(HWND parent, HWND hwnd) const;  // hwnd is a descendant of parent
  std::vector<HWND> children(HWND hwnd) const;  // z-order, topmost first
  std::vector<HWND> topLevelWindows() const;    // z-order, topmost first
  HWND getWindow(HWND hwnd, UINT relation) const;

  // ---- geometry (desktop_geometry.cpp) ----
  RECT windowRect(HWND hwnd) const;        // screen coordinates
  RECT clientRect(HWND hwnd) const;        // (0, 0, client width, client height)
  RECT clientRectInWindow(HWND hwnd) const;  // the client area in window coordinates
  RECT boundsInParent(HWND hwnd) const;    // window rectangle in the parent's client coordinates
  POINT clientToScreen(HWND hwnd, POINT p) const;
  POINT screenToClient(HWND hwnd, POINT p) const;
  POINT windowToScreen(HWND hwnd, POINT p) const;
  POINT screenToWindow(HWND hwnd, POINT p) const;
  // From the client coordinates of one window to another's; a null handle is the screen.
  POINT mapWindowPoint(HWND from, HWND to, POINT p) const;

  // Moves, sizes, re-stacks, shows or hides with WM_WINDOWPOSCHANGING (changeable),
  // WM_NCCALCSIZE, WM_WINDOWPOSCHANGED and so WM_MOVE and WM_SIZE.
  bool setWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
  bool moveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint = true);
  // Returns whether the window was visible before.
  bool showWindow(HWND hwnd, int command);
  bool isWindowVisible(HWND hwnd) const;  // the window and all its ancestors
  bool isIconic(HWND hwnd) const;
  bool isZoomed(HWND hwnd) const;
  bool enableWindow(HWND hwnd, bool enable);  // returns whether it was disabled
  bool isWindowEnabled(HWND hwnd) const;

  // The window region (window coordinates) shapes the window and clips its painting.
  bool setWindowRgn(HWND hwnd, std::optional<gdi::Region> region, bool redraw = true);
  std::optional<gdi::Region> windowRgn(HWND hwnd) const;
  // Opacity of a WS_EX_LAYERED top-level window (LWA_ALPHA) and its colour key (LWA_COLORKEY).
  bool setLayeredWindowAttributes(HWND hwnd, gdi::Color key, std::uint8_t alpha, DWORD flags);
  std::uint8_t windowAlpha(HWND hwnd) const;

  // ---- messages (desktop_messages.cpp) ----
  // On the user-interface thread: calls the procedure at once. From another thread: queues
  // the message and blocks until the user-interface thread has handled it.
  LRESULT sendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Any thread. False when the window does not exist.
  bool postMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Any thread: a message for the loop itself (no window), as a thread message.
  void postThreadMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  void postQuitMessage(int exitCode);
  // Any thread: runs work on the user-interface thread and waits for it. Exceptions thrown
  // by work are rethrown in the caller.
  void synchronize(const std::function<void()>& work);
  // Any thread: runs work on the user-interface thread when it next looks for messages, and
  // returns at once. An exception thrown by work comes out of that message retrieval, as one
  // from a message handler would. Work still waiting when the desktop closes is dropped unrun.
  void queue(std::function<void()> work);

  // Waits for the next message; false for WM_QUIT.
  bool getMessage(MSG& msg);
  // Takes the next message if there is one (sent messages from other threads are handled on
  // the way). Order: posted, input, paint, timers.
  bool peekMessage(MSG& msg);
  // Turns key presses into WM_CHAR for the control keys and Ctrl+letter.
  bool translateMessage(const MSG& msg);
  LRESULT dispatchMessage(const MSG& msg);
  // Handles every message pending now, through the filter, without waiting. Returns false
  // when a WM_QUIT was met (it stays queued for the loop).
  bool processPendingMessages();
  // Runs the loop until WM_QUIT; returns its exit code.
  int runMessageLoop();
  // The application object's hook; see MessageFilter.
  void setMessageFilter(MessageFilter filter) { filter_ = std::move(filter); }
  // Fetch, filter, translate and dispatch one message the way the loop does.
  void filterAndDispatch(MSG& msg);

  // ---- the default window procedure (def_window_proc.cpp) ----
  LRESULT defWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // SPI_GETDRAGFULLWINDOWS: whether windows follow the mouse while moved or sized.
  bool dragFullWindows() const { return gdi::dragFullWindows(); }
  void setDragFullWindows(bool on) { gdi::setDragFullWindows(on); }
  // True while a move or size loop runs.
  bool inMoveSizeLoop() const { return moveSizeWindow_.value != 0; }

  // ---- painting (desktop_painting.cpp) ----
  // rect is in client coordinates; null means the whole client area.
  void invalidateRect(HWND hwnd, const RECT* rect, bool erase);
  void invalidateRgn(HWND hwnd, const gdi::Region& clientRegion, bool erase);
  void validateRect(HWND hwnd, const RECT* rect);
  // RDW_ flags; rect in client coordinates, or the whole window with RDW_FRAME and no rect.
  bool redrawWindow(HWND hwnd, const RECT* rect, UINT flags);
  // Paints the window and its children now if anything is invalid.
  void updateWindow(HWND hwnd);
  // The bounding rectangle of the client part of the update region (client coordinates).
  bool getUpdateRect(HWND hwnd, RECT* rect) const;
  bool needsPaint(HWND hwnd) const;
  // Device contexts clipped to the visible part: the client area (children excluded when the
  // window has WS_CLIPCHILDREN), or the whole window; both clipped to the window region.
  WindowDC getDC(HWND hwnd);
  WindowDC getWindowDC(HWND hwnd);
  // Composes every visible top-level window (clipped by its region, blended by its opacity)
  // into the screen surface.
  const gdi::Bitmap& composeScreen();
  // The window's pixels (from its top-level window's surface), outside its region included.
  gdi::Bitmap captureWindow(HWND hwnd) const;
  // The surface of a top-level window; null for other windows and for a top-level window that
  // nothing has drawn on yet.
  std::shared_ptr<const gdi::Bitmap> windowSurface(HWND hwnd) const;
  gdi::Color desktopColor() const { return desktopColor_; }
  void setDesktopColor(gdi::Color c) { desktopColor_ = c; }

  // ---- input (desktop_input.cpp) ----
  // Any thread: raw input at screen coordinates, routed to windows when the loop fetches it.
  void queueMouseMove(POINT screen);
  void queueMouseButton(MouseButton button, bool down, POINT screen);
  void queueMouseWheel(int delta, POINT screen);
  void queueKey(UINT virtualKey, bool down);
  void queueText(std::string_view utf8);
  // Any thread: the display gave the keyboard focus to a top-level window (active true: it
  // becomes the active window) or took it away (false: when it is the active window, no window
  // is active any more). Handled in order with the input, when the loop fetches it.
  void queueActivation(HWND top, bool active);

  POINT cursorPos() const { return cursorPos_; }
  // Moves the cursor (the backend warps the real one); no message is generated.
  void setCursorPos(POINT screen);
  int cursorShape() const { return cursorShape_; }
  int setCursor(int idc);  // returns the previous shape

  HWND setCapture(HWND hwnd);  // returns the previous capture window
  bool releaseCapture();
  HWND capture() const { return capture_; }

  HWND setFocus(HWND hwnd);  // returns the previous focus window
  HWND focus() const { return focus_; }
  HWND setActiveWindow(HWND hwnd);  // returns the previous active window
  HWND activeWindow() const { return active_; }

  // The deepest visible window under the point, respecting window regions.
  HWND windowFromPoint(POINT screen) const;
  // The child of parent under a point in parent's client coordinates, parent itself when
  // no child is there, null when the point is outside parent.
  HWND childWindowFromPoint(HWND parent, POINT client) const;
  bool trackMouseEvent(const TRACKMOUSEEVENT& request);
  // High bit set while the key (or mouse button) is down.
  short keyState(UINT virtualKey) const;
  Millis doubleClickTime() const { return doubleClickTime_; }
  void setDoubleClickTime(Millis ms) { doubleClickTime_ = ms; }

  // ---- timers and sleeping (desktop_timers.cpp) ----
  // Starts or restarts timer id of hwnd; WM_TIMER (wParam id) comes through the loop each
  // time the interval has passed. An interval below 1 ms counts as 1 ms.
  UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT intervalMs);
  bool killTimer(HWND hwnd, UINT_PTR id);
  bool hasTimer(HWND hwnd, UINT_PTR id) const;
  // Sleeps through the clock; no messages are processed meanwhile.
  void sleep(Millis ms) { clock_->sleep(ms); }

  // ---- message boxes (desktop_system.cpp) ----
  // Modal: the owner's top-level window is disabled while the answerer decides. From a worker
  // thread the box is raised on the user-interface thread and the worker waits.
  int messageBox(HWND owner, std::string_view text, std::string_view caption = "", UINT type = MB_OK);
  void setMessageBoxAnswerer(MessageBoxAnswerer answerer) { answerer_ = std::move(answerer); }

  // ---- notification-area icons (desktop_tray.cpp) ----
  // NIM_ADD, NIM_MODIFY or NIM_DELETE the icon of data.hWnd with id data.uID. False when the
  // display has no tray, the window does not exist (NIM_ADD), the icon is there already
  // (NIM_ADD) or is not there (NIM_MODIFY, NIM_DELETE). A window's icons go with the window.
  bool shellNotifyIcon(DWORD message, const NOTIFYICONDATA& data);
  // The icons shown, in the order they were added.
  const std::vector<NOTIFYICONDATA>& trayIcons() const { return trayIcons_; }

  // ---- system values (desktop_system.cpp) ----
  int systemMetric(int index) const;
  gdi::Size screenSize() const;
  RECT workArea() const;
  // The work area (or whole area) of the monitor nearest to the window; one monitor here.
  RECT monitorArea(HWND hwnd, bool workArea) const;

  // ---- pixel density (desktop_dpi.cpp, see dpi.h) ----
  // The DPI new top-level windows get: the one set by setDpi, else the display's (snapped to
  // a quarter step from factor 1 to 3).
  int dpi() const;
  // Sets the desktop's DPI (a person's choice of scale, or the display's when it changes):
  // every top-level window of another DPI takes the new one with its children and gets
  // WM_DPICHANGED with its rectangle scaled about its top-left corner as the suggestion.
  void setDpi(int dpi);
  // Whether no DPI was set, so that the display's density counts (a display that learns of a
  // window's new density, on another monitor say, then calls setWindowDpi).
  bool followsDisplayDpi() const { return !dpi_; }
  // One top-level window (with its children) takes a DPI and, when that is another, gets
  // WM_DPICHANGED with its rectangle scaled about its top-left corner as the suggestion.
  void setWindowDpi(HWND top, int dpi);
  // The DPI of the window's top-level window; 96 for no window.
  int dpiForWindow(HWND hwnd) const;
  OsVersion osVersion() const { return {}; }
  std::string clipboardText() const { return display_->clipboardText(); }
  void setClipboardText(const std::string& text) { display_->setClipboardText(text); }

  // Internal hooks for WindowDC and PaintDC.
  void surfaceChanged(HWND top, const RECT& rect);
  std::shared_ptr<Window> findShared(HWND hwnd) const;

 private:
  friend class PaintDC;
  struct CrossThreadCall;
  struct RawInput;
  struct Timer;

  Window* find(HWND hwnd) const;
  Window& require(HWND hwnd) const;  // throws std::invalid_argument
  void requireUiThread(const char* what) const;
  LRESULT callProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void link(Window& w, HWND insertAfter);
  void unlink(Window& w);
  std::vector<HWND>& siblingList(const Window& w);
  void destroyTree(HWND hwnd);
  void finalDestroy(HWND hwnd);

  // geometry helpers
  POINT windowOriginOnScreen(const Window& w) const;
  POINT windowOriginInTop(const Window& w) const;
  void activateNextTopLevel(HWND leaving);
  void notifyDisplay(const Window& w, unsigned changes);
  void resizeSurface(Window& w);
  void setTreeDpi(Window& w, int dpi);

  // messages
  void runIncomingCalls();
  bool hasQueuedWork();
  void waitForWork();
  void wakeUi();

  // painting
  void invalidateWindowRegion(Window& w, const gdi::Region& windowRegion, bool erase, bool frame, bool children);
  void markPaint(Window& w);
  HWND nextWindowToPaint() const;
  bool paintOne(HWND hwnd, MSG* out);
  void paintNow(HWND hwnd, bool children);
  gdi::Region visibleRegionInTop(const Window& w, bool clientOnly, bool clipChildren) const;
  void beginPaint(HWND hwnd, PaintDC& paint);
  WindowDC makeDC(HWND hwnd, bool client, const gdi::Region* limit);

  // input
  bool routeInput(const RawInput& input, MSG& out);
  bool routeMouse(const RawInput& input, MSG& out);
  bool routeKey(const RawInput& input, MSG& out);
  LRESULT hitTest(HWND& hwnd, POINT screen);
  void updateLeaveTracking(HWND hwnd, bool client);
  WPARAM mouseKeyFlags() const;
  bool activateForClick(HWND target, LRESULT hit, UINT message);
  void displayActivation(HWND top, bool active);
  void activate(HWND top, WPARAM how);
  HWND windowFromPointIn(const std::vector<HWND>& list, POINT screen) const;

  // move and size loop (move_size_loop.cpp)
  void runMoveSizeLoop(HWND hwnd, WPARAM command, POINT start);
  // default frame (def_window_proc.cpp)
  RECT defaultClientInsets(const Window& w) const;
  LRESULT defaultHitTest(const Window& w, POINT screen) const;
  void paintDefaultFrame(HWND hwnd, bool active);
  LRESULT defSysCommand(HWND hwnd, WPARAM command, LPARAM lParam);

  // timers
  std::optional<Millis> nextDue() const override;
  void runDue() override;
  bool takeDueTimer(MSG& out);
  void killTimersOf(HWND hwnd);
  void removeTrayIconsOf(HWND hwnd);

  // state
  std::shared_ptr<Clock> clock_;
  std::unique_ptr<DisplayBackend> display_;
  std::thread::id uiThread_;

  std::unordered_map<std::string, std::shared_ptr<const WindowClass>> classes_;
  std::unordered_map<std::uint32_t, std::shared_ptr<Window>> windows_;
  std::vector<HWND> topLevels_;  // z-order, topmost first
  std::uint32_t nextHandle_ = 0x10000;

  // Shared with other threads (guarded by mutex_).
  mutable std::mutex mutex_;
  std::condition_variable workArrived_;
  std::deque<MSG> posted_;
  std::deque<std::shared_ptr<CrossThreadCall>> incoming_;
  std::deque<RawInput> input_;
  bool closed_ = false;

  MessageFilter filter_;
  std::set<HWND> paintPending_;
  std::vector<Timer> timers_;
  std::uint64_t timerSequence_ = 0;

  POINT cursorPos_;
  int cursorShape_ = IDC_ARROW;
  HWND capture_;
  HWND focus_;
  HWND active_;
  HWND tracking_;
  DWORD trackingFlags_ = 0;
  bool trackingClient_ = true;
  std::map<UINT, bool> keysDown_;
  struct LastPress {
    HWND hwnd;
    UINT message = 0;
    Millis time = 0;
    POINT pt;
  } lastPress_;
  Millis doubleClickTime_ = 500;
  HWND moveSizeWindow_;
  bool sysKeyMenuArmed_ = false;

  std::vector<NOTIFYICONDATA> trayIcons_;
  std::optional<int> dpi_;
  MessageBoxAnswerer answerer_;
  gdi::Bitmap screen_;
  gdi::Color desktopColor_ = 0xA56E3A;  // the classic desktop blue (0x00BBGGRR)
};

}  // namespace user
