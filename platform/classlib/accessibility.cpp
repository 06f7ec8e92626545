/*
 * Routes accessibility events from controls to the single installed listener, and maps operations
 * by element id back to the object that owns the element. Process-wide state holds the listener
 * and, while one is installed, a ChangeThrottle bound to it. Bursty changes go through the
 * throttle, which keys entries by element id and event, tells the first change at once and folds
 * later ones into a timer-driven Flush. The tree builders start from an Application root and let
 * each form, or the given object, fill in its elements.
 */
#include "platform/classlib/accessibility.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/classlib/timer.h"
#include "platform/user/desktop.h"

namespace classlib {

namespace {

// Folds bursts of changes per element and event: see accessibility.h.
class ChangeThrottle {
 public:
  // The timer starts disabled; Schedule turns it on only while some change is pending.
  explicit ChangeThrottle(AccessibleListener& listener) : listener_(listener) {
    timer_->SetEnabled(false);
    timer_->SetOnTimer([this](TObject*) { Flush(); });
  }

  void Change(AccEvent event, AccId id) {
    const user::Millis now = Now();
    // Entries are keyed by element and event together, so a name change and a value change of one
    // element are throttled separately; operator[] creates an untold entry on first use.
    Entry& entry = entries_[{id.Key(), event}];
    // With the 500 ms window and changes at 0, 100 and 300 ms: the change at 0 is told at once,
    // 100 and 300 only set pending, the timer is set for 400 ms, and a single event is told at
    // 500.
    if (!entry.told || now - entry.lastTold >= user::Millis(kAccessibleThrottleMs)) {
      entry.told = true;
      entry.lastTold = now;
      entry.pending = false;
      listener_.AccessibleEventRaised(event, id);
      return;
    }
    entry.pending = true;
    // A timer that is already running is left alone, because it is aimed at the earliest due entry
    // and Flush reschedules for the rest.
    if (!timer_->Enabled()) Schedule(now);
  }

 private:
  struct Entry {
    bool told = false;
    bool pending = false;
    user::Millis lastTold = 0;
  };
  using Key = std::pair<std::uint64_t, AccEvent>;

  static user::Millis Now() { return user::Desktop::current().clock().now(); }

  void Flush() {
    const user::Millis now = Now();
    std::vector<std::pair<AccEvent, AccId>> due;
    for (auto it = entries_.begin(); it != entries_.end();) {
      Entry& entry = it->second;
      const bool over = now - entry.lastTold >= user::Millis(kAccessibleThrottleMs);
      // A pending entry past its window is told, and lastTold moves to now so its next window
      // starts there; pending entries still inside their window wait for a later flush.
      if (entry.pending && over) {
        entry.pending = false;
        entry.lastTold = now;
        // The id is rebuilt from the key: the upper 32 bits are the object and the lower 32 the
        // part, as AccId::Key packs them.
        due.emplace_back(it->first.second, AccId{std::uint32_t(it->first.first >> 32), std::uint32_t(it->first.first)});
      } else if (!entry.pending && over) {
        // Nothing is pending and the window is over, so dropping the entry lets the next change of
        // that element be told immediately.
        it = entries_.erase(it);  // quiet long enough: the next change is told at once
        continue;
      }
      ++it;
    }
    // The timer is disabled before Schedule so that it stays off when nothing remains pending.
    timer_->SetEnabled(false);
    Schedule(now);
    // Listeners are told only after the map walk and rescheduling, so a change raised from inside
    // the listener meets a finished walk and a settled timer.
    for (const auto& [event, id] : due) listener_.AccessibleEventRaised(event, id);
  }

  // Runs the timer until the earliest pending change is due.
  void Schedule(user::Millis now) {
    std::optional<user::Millis> earliest;
    for (const auto& [key, entry] : entries_) {
      if (!entry.pending) continue;
      const user::Millis due = entry.lastTold + user::Millis(kAccessibleThrottleMs);
      if (!earliest || due < *earliest) earliest = due;
    }
    if (!earliest) return;
    // The interval is at least 1 ms because an already reached due time would give zero or less;
    // with lastTold 1000 and now 1300, the result is 1500 - 1300 = 200.
    timer_->SetInterval(unsigned(std::max<user::Millis>(1, *earliest - now)));
    timer_->SetEnabled(true);
  }

  AccessibleListener& listener_;
  ComponentPtr<TTimer> timer_ = MakeComponent<TTimer>(nullptr);
  std::map<Key, Entry> entries_;
};

// Shared by the whole process and created on first use; throttle is non-null exactly while
// listener is.
struct ListenerState {
  AccessibleListener* listener = nullptr;
  std::unique_ptr<ChangeThrottle> throttle;
};

ListenerState& State() {
  static ListenerState state;
  return state;
}

AccessibleObject* OwnerOf(AccId id) { return AccessibleObject::FromNumber(id.object); }

}  // namespace

// Values outside the listed enumerators give "?".
const char* AccEventName(AccEvent event) {
  switch (event) {
    case AccEvent::FocusChanged: return "focus";
    case AccEvent::NameChanged: return "name";
    case AccEvent::ValueChanged: return "value";
    case AccEvent::SelectionChanged: return "selection";
    case AccEvent::Shown: return "shown";
    case AccEvent::Hidden: return "hidden";
    case AccEvent::MenuOpened: return "menu-opened";
    case AccEvent::MenuClosed: return "menu-closed";
    case AccEvent::ChildrenChanged: return "children";
  }
  return "?";
}

void SetAccessibleListener(AccessibleListener* listener) {
  ListenerState& state = State();
  // The old throttle goes first, which drops any folded changes still pending for the old
  // listener; the new listener then gets a fresh throttle.
  state.throttle.reset();
  state.listener = listener;
  if (listener != nullptr) state.throttle = std::make_unique<ChangeThrottle>(*listener);
}

bool AccessibilityListening() { return State().listener != nullptr; }

void RaiseAccessibleEvent(AccEvent event, AccId id) {
  // Not throttled: the event goes straight to the listener.
  if (AccessibleListener* listener = State().listener) listener->AccessibleEventRaised(event, id);
}

void RaiseAccessibleChange(AccEvent event, const AccessibleObject& object, std::uint32_t part, bool bursty) {
  ListenerState& state = State();
  // Returning before AccessibleIdOf is reached means an object draws no number while nobody
  // listens.
  if (state.listener == nullptr) return;
  if (bursty) {
    state.throttle->Change(event, object.AccessibleIdOf(part));
  } else {
    state.listener->AccessibleEventRaised(event, object.AccessibleIdOf(part));
  }
}

AccessibleTree BuildAccessibleTree() {
  AccessibleBuilder builder;
  AccessibleElement& root = builder.At(AccessibleBuilder::kRoot);
  root.role = AccRole::Application;
  if (Application != nullptr) {
    root.name = Application->Title;
    // Without an Application the tree is just the unnamed root.
    for (int i = 0; i < Application->FormCount(); ++i) Application->Forms(i)->FillAccessible(builder, AccessibleBuilder::kRoot);
  }
  return builder.Finish();
}

AccessibleTree BuildAccessibleTree(AccessibleObject& object) {
  AccessibleBuilder builder;
  builder.At(AccessibleBuilder::kRoot).role = AccRole::Application;
  object.FillAccessible(builder, AccessibleBuilder::kRoot);
  return builder.Finish();
}

// FromNumber gives null once the object is destroyed, so this and each operation below answer
// false for a gone object and otherwise hand the part to its object.
bool DoAccessibleAction(AccId id) {
  AccessibleObject* owner = OwnerOf(id);
  return owner != nullptr && owner->DoAccessibleAction(id.part);
}

bool SetAccessibleValue(AccId id, const std::string& value) {
  AccessibleObject* owner = OwnerOf(id);
  return owner != nullptr && owner->SetAccessibleValue(id.part, value);
}

bool FocusAccessible(AccId id) {
  AccessibleObject* owner = OwnerOf(id);
  return owner != nullptr && owner->FocusAccessible(id.part);
}

bool SelectAccessible(AccId id, bool selected) {
  AccessibleObject* owner = OwnerOf(id);
  return owner != nullptr && owner->SelectAccessible(id.part, selected);
}

bool SetAccessibleTextSelection(AccId id, int start, int end) {
  AccessibleObject* owner = OwnerOf(id);
  return owner != nullptr && owner->SetAccessibleTextSelection(id.part, start, end);
}

}  // namespace classlib
