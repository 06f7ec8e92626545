// What the bridge's objects share: the model's snapshot, the MSAA child ids, the windows that
// show the elements, the UI Automation functions, and whether the bridge still serves. Each COM
// object the bridge hands out keeps the core alive, so an object a client holds after the
// bridge has ended finds the core disconnected instead of freed memory. Includes the system's
// headers: only the bridge's own files include this.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/classlib/accessibility.h"
#include "platform/msaa/msaa_bridge.h"
#include "platform/msaa/uia_declarations.h"

namespace msaa {

// A snapshot is made again after an operation or an event, and once it is older than this.
inline constexpr std::chrono::milliseconds kSnapshotLifetime{100};

using Snapshot = std::shared_ptr<const classlib::AccessibleTree>;

// One element of a snapshot: the snapshot stays alive while the element is looked at.
struct Found {
  Snapshot tree;
  int index = -1;
  const classlib::AccessibleElement& element() const { return tree->At(index); }
};

class Core {
 public:
  // Made on the user-interface thread.
  explicit Core(BridgeServices services);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  // False once the bridge has ended: every object then answers that it is not connected.
  bool Connected() const { return connected_; }
  // The bridge ends (user-interface thread).
  void Disconnect();

  // Runs call on the user-interface thread and answers what it answered: at once there, and
  // from any other thread through a message the user-interface thread handles even while it
  // waits for that thread (UI Automation's own threads call providers, and may do so while
  // the user-interface thread waits for them). gone once the bridge has ended.
  HRESULT OnUiThread(const std::function<HRESULT()>& call, HRESULT gone = CO_E_OBJNOTCONNECTED);

  Snapshot Tree();
  void Invalidate() { tree_.reset(); }
  // The element with that id in the current snapshot, or nothing (gone, or disconnected).
  std::optional<Found> Resolve(classlib::AccId id);

  // MSAA child ids: a number per element, drawn the first time an element is named by one and
  // kept for the bridge's life (0 is CHILDID_SELF, so they start at 1).
  LONG ChildIdOf(classlib::AccId id);
  std::optional<classlib::AccId> IdOfChild(LONG childId) const;

  // The element's top-level ancestor (a window, menu or hint under the application), or -1.
  static int TopLevelOf(const classlib::AccessibleTree& tree, int index);
  // The system's window showing the element, or null.
  HWND WindowOf(const Found& found);
  // The element the system's window shows: the program's answer, or the top-level element
  // that covers the window exactly (a menu, a hint).
  std::optional<classlib::AccId> ElementOfWindow(std::uint32_t window, HWND hwnd);
  // The deepest shown element under the screen point, from index down; -1 when the point is
  // outside that element.
  static int ElementAt(const classlib::AccessibleTree& tree, int index, POINT screen);

  void Defer(std::function<void()> work) { services_.defer(std::move(work)); }
  // UI Automation's functions, loaded on first use; null when the system has none.
  const UiaFunctions* Uia();

 private:
  BridgeServices services_;
  std::atomic<bool> connected_{true};
  DWORD uiThread_ = 0;
  std::atomic<HWND> callWindow_{nullptr};
  Snapshot tree_;
  std::chrono::steady_clock::time_point treeMade_;
  std::unordered_map<std::uint64_t, LONG> childIds_;
  std::vector<classlib::AccId> byChildId_;
  std::optional<UiaFunctions> uia_;
  bool uiaLoaded_ = false;
};

// Text for COM: a BSTR of UTF-8 text (null for empty when emptyIsNull), and back.
BSTR MakeBstr(const std::string& utf8);
std::string FromWide(const wchar_t* text);

}  // namespace msaa
