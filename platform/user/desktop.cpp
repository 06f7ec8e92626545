// The desktop's window table: classes, creation and destruction, and window properties.
#include "platform/user/desktop.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "platform/user/desktop_internal.h"

namespace user {

namespace {
// Holds the process's only desktop. The constructor claims it with a compare-exchange and the
// destructor clears it.
std::atomic<Desktop*> currentDesktop{nullptr};
}

// Missing options fall back to a RealClock and a NullDisplay.
Desktop::Desktop(DesktopOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_shared<RealClock>()),
      display_(options.display ? std::move(options.display) : std::make_unique<NullDisplay>()),
      uiThread_(std::this_thread::get_id()) {
  Desktop* expected = nullptr;
  // A throw here means the destructor never runs, so the desktop already registered stays current
  // and untouched.
  if (!currentDesktop.compare_exchange_strong(expected, this))
    throw std::logic_error("a desktop already exists in this process");
  // Registering as listener lets VirtualClock::advance fire due timers through this desktop.
  if (auto* virtualClock = dynamic_cast<VirtualClock*>(clock_.get())) virtualClock->setListener(this);
  display_->attach(*this);
  // The drawing layer's system values follow this desktop's screen.
  const gdi::Size screen = display_->screenSize();
  gdi::setScreenSize(screen);
  gdi::setWorkArea(display_->workArea());
  // The cursor starts at the screen centre: a 1024x768 screen gives (512, 384).
  cursorPos_ = {screen.cx / 2, screen.cy / 2};
}

Desktop::~Desktop() {
  // Destroy what is left, topmost first, so every window gets its closing messages.
  while (!topLevels_.empty()) {
    const HWND hwnd = topLevels_.front();
    // destroyWindow returns false for a missing window or one already being destroyed; erasing the
    // front entry then guarantees that the loop ends.
    if (!destroyWindow(hwnd)) {
      topLevels_.erase(topLevels_.begin());
    }
  }
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // Each queued incoming call is finished with nullptr and the queue emptied, under the lock
    // that guards it, with closed_ set first.
    for (auto& call : incoming_) call->finish(nullptr);
    incoming_.clear();
  }
  // The clock is shared and may outlive this desktop, so its listener pointer is cleared rather
  // than left pointing here.
  if (auto* virtualClock = dynamic_cast<VirtualClock*>(clock_.get())) virtualClock->setListener(nullptr);
  display_->detach();
  currentDesktop.store(nullptr);
}

Desktop& Desktop::current() {
  Desktop* desktop = currentDesktop.load();
  if (!desktop) throw std::logic_error("no desktop exists");
  return *desktop;
}

Desktop* Desktop::currentOrNull() { return currentDesktop.load(); }

void Desktop::requireUiThread(const char* what) const {
  if (!isUiThread()) throw std::logic_error(std::string(what) + " must run on the user-interface thread");
}

Window* Desktop::find(HWND hwnd) const {
  if (!hwnd) return nullptr;
  auto it = windows_.find(hwnd.value);
  return it == windows_.end() ? nullptr : it->second.get();
}

// Unlike find, this hands out ownership, so a caller can keep the window alive across sends that
// may destroy it.
std::shared_ptr<Window> Desktop::findShared(HWND hwnd) const {
  if (!hwnd) return nullptr;
  auto it = windows_.find(hwnd.value);
  return it == windows_.end() ? nullptr : it->second;
}

Window& Desktop::require(HWND hwnd) const {
  Window* w = find(hwnd);
  if (!w) throw std::invalid_argument("no such window");
  return *w;
}

void Desktop::registerClass(WindowClass windowClass) {
  requireUiThread("registerClass");
  if (windowClass.name.empty()) throw std::invalid_argument("a window class needs a name");
  // The name is copied out first because the move below leaves windowClass.name unspecified.
  std::string name = windowClass.name;
  // Registering a name again replaces the class. Windows already created keep the old class
  // through their own shared pointer.
  classes_[name] = std::make_shared<const WindowClass>(std::move(windowClass));
}

bool Desktop::isClassRegistered(std::string_view name) const { return classes_.count(std::string(name)) != 0; }

// A child whose parent is no longer in the table falls back to the top-level list.
std::vector<HWND>& Desktop::siblingList(const Window& w) {
  if (w.isChild()) {
    if (Window* p = find(w.parent)) return p->children;
  }
  return topLevels_;
}

// Puts the window into its parent's (or the desktop's) z-order after insertAfter.
void Desktop::link(Window& w, HWND insertAfter) {
  std::vector<HWND>& list = siblingList(w);
  // Removing first makes a relink a move, never a duplicate entry.
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  auto isTopmost = [this](HWND h) {
    const Window* x = find(h);
    return x && (x->exStyle & WS_EX_TOPMOST);
  };
  const bool topLevel = !w.isChild();
  const bool topmost = topLevel && (w.exStyle & WS_EX_TOPMOST);
  // Top-level windows keep the top-most band above the others.
  auto bandBegin = list.begin();
  auto bandEnd = list.end();
  // For top-level windows, topmost ones occupy the front of the list up to the first normal
  // window, and the rest follow. Children use the whole list as a single band.
  if (topLevel) {
    auto firstNormal = std::find_if(list.begin(), list.end(), [&](HWND h) { return !isTopmost(h); });
    if (topmost) bandEnd = firstNormal;
    else bandBegin = firstNormal;
  }
  auto pos = bandBegin;
  // HWND_BOTTOM puts the window at the band's end, and the three special top values put it at the
  // band's start. Any other handle places it just after that window, or at the start when that
  // window lies outside the band. With [T1, N1, N2], a normal window after N1 gives [T1, N1, W,
  // N2], while one after T1 gives [T1, W, N1, N2].
  if (insertAfter == HWND_BOTTOM) {
    pos = bandEnd;
  } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    pos = bandBegin;
  } else {
    auto it = std::find(bandBegin, bandEnd, insertAfter);
    pos = it == bandEnd ? bandBegin : it + 1;
  }
  list.insert(pos, w.handle);
}

void Desktop::unlink(Window& w) {
  std::vector<HWND>& list = siblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

HWND Desktop::createWindow(DWORD exStyle, std::string_view className, std::string_view title, DWORD style, int x,
                           int y, int width, int height, HWND parent, std::intptr_t id, void* param) {
  requireUiThread("createWindow");
  auto cls = classes_.find(std::string(className));
  // An unknown class, or a child style with no existing parent, fails before any window or message
  // exists.
  if (cls == classes_.end()) return {};
  if ((style & WS_CHILD) && !find(parent)) return {};

  auto window = std::make_shared<Window>();
  Window& w = *window;
  // Each window takes the next counter value as its handle.
  w.handle = HWND(nextHandle_++);
  w.windowClass = cls->second;
  w.style = style & ~WS_VISIBLE;  // shown at the end, with the showing messages
  w.exStyle = exStyle;
  w.id = id;
  // A non-child with a valid parent is owned by that parent's top-level window, so owners are
  // always top-level windows.
  if (style & WS_CHILD) w.parent = parent;
  else if (find(parent)) w.owner = topLevelOf(parent);
  w.dpi = w.isChild() ? require(parent).dpi : dpi();
  // The class procedure is copied into a per-window slot, so setWindowProc can replace it for this
  // window alone.
  if (cls->second->proc) w.proc = std::make_shared<const WindowProc>(cls->second->proc);
  const gdi::Size screen = display_->screenSize();
  // A default x sets both x and y to an eighth of the screen width; on a screen 1024 wide that is
  // (128, 128).
  if (x == CW_USEDEFAULT) x = y = screen.cx / 8;
  // A default width also replaces the given height, making the window half the screen in each
  // direction: 512x384 on 1024x768.
  if (width == CW_USEDEFAULT) {
    width = screen.cx / 2;
    height = screen.cy / 2;
  }
  w.rect = gdi::Rect::fromSize(x, y, std::max(0, width), std::max(0, height));
  w.client = {0, 0, w.rect.width(), w.rect.height()};
  w.restoreRect = w.rect;
  const HWND hwnd = w.handle;
  // The window joins the table and the z-order before any message, so handlers can already find
  // it. Children go to the bottom and top-level windows to the top.
  windows_.emplace(hwnd.value, window);
  link(w, w.isChild() ? HWND_BOTTOM : HWND_TOP);
  // The top-level window's surface is made when something first draws on it (makeDC): a
  // window is usually moved and sized several times while its contents are built, and each
  // surface made before the first paint would be filled and thrown away.
  if (!w.isChild()) notifyDisplay(w, kWindowCreated | kWindowBounds);

  // Title and class name are copied into strings because a string_view need not be
  // null-terminated; the copies outlive every use of the CREATESTRUCT pointers.
  std::string titleText(title);
  std::string classText(className);
  CREATESTRUCT cs;
  cs.createParams = param;
  cs.id = id;
  cs.parent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = w.rect.width();
  cs.cy = w.rect.height();
  cs.style = style;
  cs.exStyle = exStyle;
  cs.name = titleText.c_str();
  cs.className = classText.c_str();

  // The min/max query is sent before WM_NCCREATE, and its answer is not used here.
  if (!w.isChild() || (style & WS_THICKFRAME)) {
    MINMAXINFO info = detail::defaultMinMaxInfo(*this);
    sendMessage(hwnd, WM_GETMINMAXINFO, 0, toLParam(&info));
  }
  // Any send can destroy the window, so after each one the window is looked up again and a null
  // handle returned if it is gone.
  if (!find(hwnd)) return {};
  if (!sendMessage(hwnd, WM_NCCREATE, 0, toLParam(&cs))) {
    destroyWindow(hwnd);
    return {};
  }
  if (Window* again = find(hwnd)) {
    RECT proposal = again->rect;
    // The proposal starts as the window rectangle in parent coordinates and comes back as the
    // client rectangle. Window {100,100,400,300} with insets {4,22,4,4} becomes {104,122,396,296},
    // stored as client {4,22,296,196}.
    sendMessage(hwnd, WM_NCCALCSIZE, 0, toLParam(&proposal));
    if (Window* w2 = find(hwnd)) {
      // Clamped again because a custom WM_NCCALCSIZE handler may return an inverted rectangle.
      proposal.right = std::max(proposal.right, proposal.left);
      proposal.bottom = std::max(proposal.bottom, proposal.top);
      w2->client = proposal.offsetBy(-w2->rect.left, -w2->rect.top);
    }
  }
  if (!find(hwnd)) return {};
  // Only -1 from WM_CREATE aborts creation; any other answer keeps the window.
  if (sendMessage(hwnd, WM_CREATE, 0, toLParam(&cs)) == -1) {
    destroyWindow(hwnd);
    return {};
  }
  if (Window* created = find(hwnd)) {
    const RECT client = created->client;
    const POINT origin{created->rect.left + client.left, created->rect.top + client.top};
    // The first WM_SIZE and WM_MOVE report the client size and the client origin right after
    // creation.
    sendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.width(), client.height()));
    sendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  }
  if (Window* created = find(hwnd); created && created->isChild() && !(created->exStyle & WS_EX_NOPARENTNOTIFY)) {
    // The notice climbs the ancestors while each one is itself a child without
    // WS_EX_NOPARENTNOTIFY. The first top-level ancestor is notified and ends the climb.
    for (HWND p = created->parent; p; p = this->parent(p)) {
      sendMessage(p, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, int(id)), toLParam(hwnd));
      const Window* pw = find(p);
      if (!pw || !pw->isChild() || (pw->exStyle & WS_EX_NOPARENTNOTIFY)) break;
    }
  }
  if (!find(hwnd)) return {};
  // Showing comes last so the showing messages reach a fully created window.
  if (style & WS_VISIBLE) showWindow(hwnd, SW_SHOW);
  return find(hwnd) ? hwnd : HWND{};
}

// Destruction runs in this order: owned windows, marking the tree, hiding, giving up capture,
// activation and focus, the parent notice, WM_DESTROY from the top down, then WM_NCDESTROY from
// the bottom up with removal from the table.
bool Desktop::destroyWindow(HWND hwnd) {
  requireUiThread("destroyWindow");
  Window* w = find(hwnd);
  if (!w || w->destroying) return false;

  // Owned windows go first.
  std::vector<HWND> owned;
  // Owned windows are collected before any is destroyed, because destroying them changes
  // topLevels_.
  for (HWND top : topLevels_) {
    const Window* o = find(top);
    if (o && o->owner == hwnd) owned.push_back(top);
  }
  for (HWND o : owned) destroyWindow(o);
  w = find(hwnd);
  // Handlers of the owned windows may have destroyed this one already.
  if (!w || w->destroying) return false;

  // Mark the whole tree so nothing re-enters its destruction.
  std::vector<HWND> tree{hwnd};
  // The list grows while it is walked, adding each window's children breadth-first, so an index is
  // used rather than iterators that the inserts would invalidate.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    if (Window* t = find(tree[i])) {
      t->destroying = true;
      tree.insert(tree.end(), t->children.begin(), t->children.end());
    }
  }

  const bool wasVisible = isWindowVisible(hwnd);
  if (wasVisible) {
    w->style &= ~WS_VISIBLE;
    if (w->isChild()) {
      if (Window* p = find(w->parent)) {
        // A child's rectangle is offset by the parent's client origin to give the area it covered
        // in the parent's window coordinates, and that area is repainted.
        gdi::Region area(w->rect.offsetBy(p->client.left, p->client.top));
        invalidateWindowRegion(*p, area, true, false, true);
      }
    } else {
      notifyDisplay(*w, kWindowVisibility);
    }
  }
  auto inTree = [&](HWND h) { return h && std::find(tree.begin(), tree.end(), h) != tree.end(); };
  if (inTree(capture_)) releaseCapture();
  if (inTree(active_)) activateNextTopLevel(hwnd);
  if (inTree(focus_)) {
    const HWND parentOfTree = find(hwnd) ? find(hwnd)->parent : HWND{};
    // Focus moves to the parent when the parent lies outside the tree, otherwise to nothing. If a
    // handler left focus inside the tree anyway, it is cleared directly.
    setFocus(parentOfTree && !inTree(parentOfTree) ? parentOfTree : HWND{});
    if (inTree(focus_)) focus_ = {};
  }
  if (inTree(tracking_)) tracking_ = {};
  if (inTree(lastPress_.hwnd)) lastPress_ = {};

  if (Window* cur = find(hwnd); cur && cur->isChild() && !(cur->exStyle & WS_EX_NOPARENTNOTIFY)) {
    // The destruction notice goes only to the direct parent, unlike the climbing notice sent on
    // creation.
    sendMessage(cur->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, int(cur->id)), toLParam(hwnd));
  }
  destroyTree(hwnd);
  finalDestroy(hwnd);
  return true;
}

// WM_DESTROY to the window, then to its children.
void Desktop::destroyTree(HWND hwnd) {
  sendMessage(hwnd, WM_DESTROY);
  killTimersOf(hwnd);
  const Window* w = find(hwnd);
  if (!w) return;
  const std::vector<HWND> kids = w->children;
  for (HWND child : kids) destroyTree(child);
}

// WM_NCDESTROY to the children first, then the window leaves the table.
void Desktop::finalDestroy(HWND hwnd) {
  Window* w = find(hwnd);
  if (!w) return;
  const std::vector<HWND> kids = w->children;
  for (HWND child : kids) finalDestroy(child);
  sendMessage(hwnd, WM_NCDESTROY);
  killTimersOf(hwnd);
  removeTrayIconsOf(hwnd);
  w = find(hwnd);
  if (!w) return;
  // This shared pointer keeps the Window alive past its erasure from the table until the function
  // returns.
  auto keep = windows_.at(hwnd.value);  // alive until the end of this scope
  unlink(*w);
  paintPending_.erase(hwnd);
  if (!w->isChild()) notifyDisplay(*w, kWindowDestroyed);
  windows_.erase(hwnd.value);
  // These clear any handle that a WM_NCDESTROY handler set back to this window.
  if (capture_ == hwnd) capture_ = {};
  if (focus_ == hwnd) focus_ = {};
  if (active_ == hwnd) active_ = {};
}

std::string Desktop::className(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->windowClass->name : std::string();
}

HWND Desktop::findWindow(std::string_view className, std::optional<std::string_view> title) const {
  // Windows are searched in z-order and the first match wins. With no title given, any text
  // matches.
  for (HWND h : topLevels_) {
    const Window* w = find(h);
    if (!w || w->windowClass->name != className) continue;
    if (title && w->text != *title) continue;
    return h;
  }
  return {};
}

std::string Desktop::windowText(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->text : std::string();
}

bool Desktop::setWindowText(HWND hwnd, std::string_view text) {
  if (!find(hwnd)) return false;
  // Copied so the procedure receives a null-terminated string.
  std::string copy(text);
  return sendMessage(hwnd, WM_SETTEXT, 0, toLParam(copy.c_str())) != 0;
}

DWORD Desktop::style(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->style : 0;
}

DWORD Desktop::exStyle(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->exStyle : 0;
}

DWORD Desktop::setStyle(HWND hwnd, DWORD newStyle) {
  Window* w = find(hwnd);
  if (!w) return 0;
  STYLESTRUCT change{w->style, newStyle};
  // The WM_STYLECHANGING handler may edit change.styleNew, and the edited value is the one
  // applied.
  sendMessage(hwnd, WM_STYLECHANGING, WPARAM(std::intptr_t(GWL_STYLE)), toLParam(&change));
  w = find(hwnd);
  if (!w) return 0;
  const DWORD old = w->style;
  // WS_VISIBLE and WS_CHILD belong to showing and parenting, not to style changes.
  w->style = (change.styleNew & ~(WS_VISIBLE | WS_CHILD)) | (old & (WS_VISIBLE | WS_CHILD));
  // WM_STYLECHANGED reports the style that was actually replaced, as re-read after
  // WM_STYLECHANGING.
  change.styleOld = old;
  sendMessage(hwnd, WM_STYLECHANGED, WPARAM(std::intptr_t(GWL_STYLE)), toLParam(&change));
  if (Window* after = find(hwnd); after && !after->isChild()) notifyDisplay(*after, kWindowStyle);
  return old;
}

DWORD Desktop::setExStyle(HWND hwnd, DWORD newStyle) {
  Window* w = find(hwnd);
  if (!w) return 0;
  STYLESTRUCT change{w->exStyle, newStyle};
  sendMessage(hwnd, WM_STYLECHANGING, WPARAM(std::intptr_t(GWL_EXSTYLE)), toLParam(&change));
  w = find(hwnd);
  if (!w) return 0;
  const DWORD old = w->exStyle;
  w->exStyle = change.styleNew;
  if ((old ^ w->exStyle) & WS_EX_LAYERED) {
    // Leaving the layered state makes the window opaque again.
    if (!(w->exStyle & WS_EX_LAYERED)) {
      w->alpha = 255;
      w->layeredFlags = 0;
    }
  }
  // Flipping WS_EX_TOPMOST relinks the window at the top of its new band.
  if (((old ^ w->exStyle) & WS_EX_TOPMOST) && !w->isChild()) link(*w, HWND_TOP);
  change.styleOld = old;
  sendMessage(hwnd, WM_STYLECHANGED, WPARAM(std::intptr_t(GWL_EXSTYLE)), toLParam(&change));
  if (Window* after = find(hwnd); after && !after->isChild())
    notifyDisplay(*after, kWindowStyle | kWindowOpacity | kWindowZOrder);
  return old;
}

std::intptr_t Desktop::windowLong(HWND hwnd, int index) const {
  const Window* w = find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return std::intptr_t(w->style);
    case GWL_EXSTYLE: return std::intptr_t(w->exStyle);
    case GWL_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    default: return 0;
  }
}

std::intptr_t Desktop::setWindowLong(HWND hwnd, int index, std::intptr_t value) {
  Window* w = find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return std::intptr_t(setStyle(hwnd, DWORD(value)));
    case GWL_EXSTYLE: return std::intptr_t(setExStyle(hwnd, DWORD(value)));
    case GWL_ID: return std::exchange(w->id, value);
    case GWLP_USERDATA: return std::exchange(w->userData, value);
    // Unlike windowLong, which answers 0, an unknown index here throws.
    default: throw std::invalid_argument("unsupported window long index");
  }
}

WindowProc Desktop::windowProc(HWND hwnd) const {
  const Window* w = find(hwnd);
  if (!w || !w->proc) return {};
  return *w->proc;
}

WindowProc Desktop::setWindowProc(HWND hwnd, WindowProc proc) {
  Window* w = find(hwnd);
  if (!w) return {};
  WindowProc old = w->proc ? *w->proc : WindowProc{};
  // An empty procedure is stored as null, so callProc falls back to defWindowProc.
  w->proc = proc ? std::make_shared<const WindowProc>(std::move(proc)) : nullptr;
  return old;
}

LRESULT Desktop::callWindowProc(const WindowProc& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (proc) return proc(hwnd, msg, wParam, lParam);
  // With no procedure and no desktop, the result is 0.
  Desktop* desktop = currentOrNull();
  return desktop ? desktop->defWindowProc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT Desktop::callProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<const WindowProc> proc;
  {
    Window* w = find(hwnd);
    if (!w) return 0;
    proc = w->proc;  // a procedure replaced while it runs stays alive until it returns
  }
  if (proc) return (*proc)(hwnd, msg, wParam, lParam);
  return defWindowProc(hwnd, msg, wParam, lParam);
}

HWND Desktop::parent(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->parent : HWND{};
}

HWND Desktop::owner(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->owner : HWND{};
}

HWND Desktop::topLevelOf(HWND hwnd) const {
  const Window* w = find(hwnd);
  // The walk stops at a child whose parent is gone and returns that child.
  while (w && w->isChild()) {
    const Window* p = find(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->handle : HWND{};
}

// True for any ancestor, not just the direct parent; a window is never its own child.
bool Desktop::isChild(HWND parentHwnd, HWND hwnd) const {
  const Window* w = find(hwnd);
  while (w && w->isChild()) {
    if (w->parent == parentHwnd) return true;
    w = find(w->parent);
  }
  return false;
}

std::vector<HWND> Desktop::children(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->children : std::vector<HWND>{};
}

std::vector<HWND> Desktop::topLevelWindows() const { return topLevels_; }

HWND Desktop::getWindow(HWND hwnd, UINT relation) const {
  const Window* w = find(hwnd);
  if (!w) return {};
  if (relation == GW_CHILD) return w->children.empty() ? HWND{} : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  // A child whose parent is missing is looked up among the top-level windows; when it is not found
  // there, the result is null.
  const std::vector<HWND>& list = w->isChild() && find(w->parent) ? find(w->parent)->children : topLevels_;
  auto it = std::find(list.begin(), list.end(), hwnd);
  if (it == list.end()) return {};
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? HWND{} : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? HWND{} : *(it - 1);
    default: return {};
  }
}

void Desktop::notifyDisplay(const Window& w, unsigned changes) {
  // Only top-level windows are reported to the display; changes to children never reach it.
  if (!w.isChild()) display_->windowChanged(w.handle, changes);
}

}  // namespace user
