/*
 * Holds what every COM object of the bridge shares, and carries calls onto the user-interface
 * thread. A call from another thread is sent as a Call on the caller's stack to a message-only
 * window made on that thread, whose procedure runs it and stores the answer. Snapshots of the
 * model are cached briefly, and elements get lasting child ids. Elements are matched to system
 * windows by asking the services first, then by comparing rectangles. After Disconnect, every
 * entry point answers its gone value.
 */
#include "platform/msaa/bridge_core.h"

#include "platform/system/shared_library.h"
#include "platform/system/wide_text.h"

namespace msaa {

using classlib::AccessibleElement;
using classlib::AccessibleTree;
using classlib::AccId;

namespace {

constexpr wchar_t kCallWindowClass[] = L"AlbumoraAccessibilityCalls";
constexpr UINT kRunCall = WM_APP + 1;

// Lives on the sending thread's stack and refers to the caller's function; both stay valid because
// SendMessageW returns only after the procedure has written result.
struct Call {
  const std::function<HRESULT()>& call;
  HRESULT result;
};

LRESULT CALLBACK CallWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunCall) return DefWindowProcW(hwnd, message, wParam, lParam);
  auto* call = reinterpret_cast<Call*>(lParam);
  call->result = call->call();
  return 0;
}

HWND MakeCallWindow() {
  // Registration happens once per process; a failure is remembered, so every later call answers
  // null without trying again.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &CallWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kCallWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) return nullptr;
  // HWND_MESSAGE makes a message-only window that is never shown; it belongs to the thread
  // constructing Core, and that thread runs its procedure.
  return CreateWindowExW(0, kCallWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

Core::Core(BridgeServices services)
    : services_(std::move(services)), uiThread_(GetCurrentThreadId()), callWindow_(MakeCallWindow()) {}

// DestroyWindow works only on the thread that created the window, hence the thread check.
Core::~Core() {
  // The last object may be let go on another thread, after the bridge has ended: the window
  // went with the bridge then.
  if (HWND window = callWindow_.load(); window != nullptr && GetCurrentThreadId() == uiThread_) DestroyWindow(window);
}

void Core::Disconnect() {
  // connected_ goes false first, so OnUiThread stops sending; exchange leaves null behind, so the
  // destructor does not destroy the same window again.
  connected_ = false;
  tree_.reset();
  if (HWND window = callWindow_.exchange(nullptr)) DestroyWindow(window);
}

HRESULT Core::OnUiThread(const std::function<HRESULT()>& call, HRESULT gone) {
  if (!connected_) return gone;
  if (GetCurrentThreadId() == uiThread_) return call();
  // A window destroyed meanwhile takes no message: the request stays unanswered, gone.
  Call request{call, gone};
  // SendMessageW blocks until the user-interface thread has run the call, so request outlives it;
  // with no window, result keeps gone.
  if (HWND window = callWindow_.load()) SendMessageW(window, kRunCall, 0, reinterpret_cast<LPARAM>(&request));
  return request.result;
}

Snapshot Core::Tree() {
  if (!connected_) return std::make_shared<const AccessibleTree>(classlib::AccessibleBuilder().Finish());
  const auto now = std::chrono::steady_clock::now();
  // Rebuilt when invalidated or stale: a snapshot made at 0 ms is reused by a call at 80 ms and
  // replaced by one at 150 ms, which exceeds kSnapshotLifetime.
  if (!tree_ || now - treeMade_ > kSnapshotLifetime) {
    tree_ = std::make_shared<const AccessibleTree>(classlib::BuildAccessibleTree());
    treeMade_ = now;
  }
  return tree_;
}

std::optional<Found> Core::Resolve(AccId id) {
  if (!connected_) return std::nullopt;
  Snapshot tree = Tree();
  const int index = tree->IndexOf(id);
  if (index < 0) return std::nullopt;
  return Found{std::move(tree), index};
}

LONG Core::ChildIdOf(AccId id) {
  // Numbers follow first use: the first id gets 0 + 1 = 1 and sits at position 0, the next new id
  // gets 2; an id asked for again keeps its number, and none is ever removed.
  const auto [it, added] = childIds_.try_emplace(id.Key(), LONG(byChildId_.size() + 1));
  if (added) byChildId_.push_back(id);
  return it->second;
}

std::optional<AccId> Core::IdOfChild(LONG childId) const {
  // Inverse of ChildIdOf: number n is stored at position n - 1, so 0 (CHILDID_SELF), negatives and
  // numbers not yet given answer nothing.
  if (childId < 1 || std::size_t(childId) > byChildId_.size()) return std::nullopt;
  return byChildId_[std::size_t(childId - 1)];
}

int Core::TopLevelOf(const AccessibleTree& tree, int index) {
  // Index 0 has no top-level ancestor; the walk climbs until the parent is 0, so it ends on a
  // child of element 0.
  if (index <= 0) return -1;
  while (tree.At(index).parent > 0) index = tree.At(index).parent;
  return index;
}

namespace {

bool SameRect(const RECT& r, const gdi::Rect& bounds) {
  return r.left == bounds.left && r.top == bounds.top && r.right == bounds.right && r.bottom == bounds.bottom;
}

// The shown window of this thread that covers bounds exactly, or null.
HWND ThreadWindowCovering(const gdi::Rect& bounds) {
  struct Search {
    const gdi::Rect& bounds;
    HWND found = nullptr;
  } search{bounds};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM parameter) -> BOOL {
        auto* s = reinterpret_cast<Search*>(parameter);
        RECT r{};
        if (IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r) && SameRect(r, s->bounds)) {
          s->found = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

HWND Core::WindowOf(const Found& found) {
  const int top = TopLevelOf(*found.tree, found.index);
  if (top < 0) return nullptr;
  const AccessibleElement& element = found.tree->At(top);
  if (void* hwnd = services_.nativeWindowOf(element.id)) return static_cast<HWND>(hwnd);
  return ThreadWindowCovering(element.bounds);
}

std::optional<AccId> Core::ElementOfWindow(std::uint32_t window, HWND hwnd) {
  if (std::optional<AccId> known = services_.elementOfWindow(window)) return known;
  RECT r{};
  if (!GetWindowRect(hwnd, &r)) return std::nullopt;
  const Snapshot tree = Tree();
  // Only the root's direct children are compared; the first with equal bounds wins.
  for (int child : tree->Root().children) {
    if (SameRect(r, tree->At(child).bounds)) return tree->At(child).id;
  }
  return std::nullopt;
}

int Core::ElementAt(const AccessibleTree& tree, int index, POINT screen) {
  const AccessibleElement& element = tree.At(index);
  if (element.Has(classlib::asInvisible) || !element.bounds.contains({screen.x, screen.y})) return -1;
  // The last child drawn over the point wins: later children lie on top.
  for (auto it = element.children.rbegin(); it != element.children.rend(); ++it) {
    const int inner = ElementAt(tree, *it, screen);
    if (inner >= 0) return inner;
  }
  return index;
}

const UiaFunctions* Core::Uia() {
  if (!uiaLoaded_) {
    // Set before loading, so the library is looked up at most once, even when loading fails.
    uiaLoaded_ = true;
    std::string failure;
    if (void* library = sys::openSharedLibrary("uiautomationcore.dll", failure)) {
      sys::SymbolTable table(library);
      UiaFunctions f;
      table.take(f.returnRawElementProvider, "UiaReturnRawElementProvider");
      table.take(f.hostProviderFromHwnd, "UiaHostProviderFromHwnd");
      table.take(f.raiseAutomationEvent, "UiaRaiseAutomationEvent");
      table.take(f.raiseAutomationPropertyChangedEvent, "UiaRaiseAutomationPropertyChangedEvent");
      table.take(f.clientsAreListening, "UiaClientsAreListening");
      // Filled only when all five functions were found; otherwise Uia answers null for good.
      if (table.complete()) uia_ = f;
    }
  }
  return uia_ ? &*uia_ : nullptr;
}

BSTR MakeBstr(const std::string& utf8) {
  const std::wstring wide = sys::wideFromUtf8(utf8);
  return SysAllocStringLen(wide.data(), UINT(wide.size()));
}

std::string FromWide(const wchar_t* text) { return text != nullptr ? sys::utf8FromWide(text) : std::string(); }

}  // namespace msaa
