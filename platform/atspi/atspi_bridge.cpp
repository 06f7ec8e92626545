/*
 * Serves the accessibility model on the accessibility bus. StartAtspiBridge opens a private
 * connection, and Bridge::Start registers it, embeds the program's root with the registry and
 * takes the desktop that comes back as the root's parent. From then on a ConnectionWatcher calls
 * Dispatch on the user-interface thread whenever the socket has something to read, and
 * AtspiObjects answers each method call. Model events arrive through AccessibleEventRaised and
 * collect in pending_. One queued FlushEvents then sends them all, comparing the tree with the one
 * last reported to tell which children were added or removed. Shared lets that queued work reach
 * the bridge only while it lives.
 */
#include "platform/atspi/atspi_bridge.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/atspi/atspi_mapping.h"
#include "platform/atspi/atspi_objects.h"
#include "platform/atspi/connection_watcher.h"
#include "platform/atspi/dbus_library.h"
#include "platform/atspi/dbus_message_io.h"
#include "platform/atspi/dbus_session.h"
#include "platform/classlib/accessibility.h"
#include "platform/gdi/utf8.h"
#include "platform/user/desktop.h"

namespace atspi {
namespace {

// The registry's well-known name. The root path serves both as the path of the registry's own
// socket and as the path of the program's root object.
constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
class Bridge;

// What the work the bridge queues shares with it: the bridge while it lives (touched on the
// user-interface thread only).
struct Shared {
  // Set by the constructor and cleared early in the destructor. Queued flushes hold a shared_ptr
  // copy, so they can still read this after the bridge is gone, and then they see null.
  Bridge* bridge = nullptr;
};

class Bridge final : public AtspiBridge, private classlib::AccessibleListener {
 public:
  // The connection passed in is wrapped in connection_. The deferral given to objects_ queues work
  // onto the desktop's message loop.
  Bridge(const DbusLibrary& dbus, DBusConnection* connection, user::Desktop& desktop)
      : dbus_(dbus),
        connection_(dbus, connection),
        desktop_(desktop),
        shared_(std::make_shared<Shared>()),
        objects_(dbus, [&desktop](std::function<void()> work) { desktop.queue(std::move(work)); }) {
    shared_->bridge = this;
  }

  // The order matters. The listener goes first so the model raises no more events into this
  // bridge. The shared pointer is cleared so an already queued flush does nothing. The watcher
  // stops before the last message is sent. Unembed is sent only if Start got as far as embedding,
  // and it is flushed because nothing reads the connection afterwards.
  ~Bridge() override {
    classlib::SetAccessibleListener(nullptr);
    shared_->bridge = nullptr;
    watcher_.reset();
    if (embedded_) {
      const Message unembed(dbus_, dbus_.message_new_method_call(kRegistry, kRootPath, "org.a11y.atspi.Socket", "Unembed"));
      MessageWriter(dbus_, unembed.get()).Ref({busName_, kRootPath});
      dbus_.connection_send(connection_.get(), unembed.get(), nullptr);
      dbus_.connection_flush(connection_.get());
    }
  }

  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  const std::string& BusName() const override { return busName_; }

  // Returns false with why on any failure. The caller then destroys the bridge, whose destructor
  // unembeds only if embedded_ was set.
  bool Start(std::string& why) {
    DBusError error;
    dbus_.error_init(&error);
    // Keeps libdbus from ending the process when the bus goes away.
    dbus_.connection_set_exit_on_disconnect(connection_.get(), FALSE);
    if (!dbus_.bus_register(connection_.get(), &error)) {
      why = std::string("the accessibility bus: ") + (error.message != nullptr ? error.message : "");
      dbus_.error_free(&error);
      return false;
    }
    // The unique name is the bus part of every reference the objects hand out, so it must be known
    // before the first answer.
    busName_ = dbus_.bus_get_unique_name(connection_.get());
    objects_.SetBusName(busName_);

    // The registry takes the program's root as a child of the desktop and answers with the
    // desktop, the root's parent.
    const Message embed(dbus_, dbus_.message_new_method_call(kRegistry, kRootPath, "org.a11y.atspi.Socket", "Embed"));
    MessageWriter(dbus_, embed.get()).Ref({busName_, kRootPath});
    const Message desktop(dbus_, Call(dbus_, connection_.get(), embed.get(), why));
    if (desktop.get() == nullptr) return false;
    // Defaults to the registry's root, which stays when the reply is not the expected struct or
    // its fields are missing.
    ObjectRef parent{kRegistry, kRootPath};
    DBusMessageIter iter{};
    // The reply's first argument is a struct of a bus name and an object path; each field replaces
    // the default only when it is present.
    if (dbus_.message_iter_init(desktop.get(), &iter) && dbus_.message_iter_get_arg_type(&iter) == DBUS_TYPE_STRUCT) {
      DBusMessageIter fields{};
      dbus_.message_iter_recurse(&iter, &fields);
      const char* text = nullptr;
      dbus_.message_iter_get_basic(&fields, &text);
      if (text != nullptr) parent.bus = text;
      if (dbus_.message_iter_next(&fields) && dbus_.message_iter_get_arg_type(&fields) == DBUS_TYPE_OBJECT_PATH) {
        dbus_.message_iter_get_basic(&fields, &text);
        if (text != nullptr) parent.path = text;
      }
    }
    objects_.SetDesktop(parent);
    embedded_ = true;
    // The first reported snapshot: later ChildrenChanged signals are computed against it.
    reported_ = objects_.Tree();

    int fd = -1;
    if (!dbus_.connection_get_unix_fd(connection_.get(), &fd)) {
      why = "the accessibility bus's connection has no socket to wait on";
      return false;
    }
    // Dispatch runs only when the watcher sees the socket readable. Messages that libdbus already
    // read into its queue during the blocking Embed call would not wake it, hence the direct
    // Dispatch below.
    watcher_ = ConnectionWatcher::Start(desktop_, fd, [this] { Dispatch(); }, why);
    if (!watcher_) return false;
    classlib::SetAccessibleListener(this);
    Dispatch();  // what came in while embedding
    return true;
  }

  // Answers every call that has come in (user-interface thread).
  void Dispatch() {
    // read_write with a zero timeout moves whatever is on the socket into libdbus's queue without
    // blocking; the loop ends once that queue is empty.
    for (;;) {
      dbus_.connection_read_write(connection_.get(), 0);
      DBusMessage* raw = dbus_.connection_pop_message(connection_.get());
      if (raw == nullptr) break;
      const Message message(dbus_, raw);
      // Only method calls get an answer; signals and replies that arrive here are skipped.
      if (dbus_.message_get_type(raw) != DBUS_MESSAGE_TYPE_METHOD_CALL) continue;
      const Message reply(dbus_, objects_.Answer(raw));
      // A null answer is not sent, and neither is an answer to a call that asked for none.
      if (reply.get() != nullptr && !dbus_.message_get_no_reply(raw)) dbus_.connection_send(connection_.get(), reply.get(), nullptr);
    }
    // One flush for the whole batch of replies.
    dbus_.connection_flush(connection_.get());
  }

 private:
  // Called by the model from inside its own handler, so this only drops the cached tree and
  // records the event. Only one flush is queued per batch: ten events raised in one handler become
  // a single FlushEvents run after it. The lambda holds shared_, not this.
  void AccessibleEventRaised(classlib::AccEvent event, classlib::AccId id) override {
    objects_.Invalidate();
    pending_.emplace_back(event, id);
    if (flushQueued_) return;
    flushQueued_ = true;
    desktop_.queue([shared = shared_] {
      if (shared->bridge != nullptr) shared->bridge->FlushEvents();
    });
  }

  // Builds an AT-SPI event signal in this order: the detail string, two integers, a variant (an
  // int 0 when no value is given) and an empty property dictionary. It is sent without flushing;
  // callers flush once afterwards.
  void Emit(const std::string& path, const char* interface, const char* member, const std::string& detail, int detail1, int detail2,
            const std::function<void(MessageWriter&)>& value = {}) {
    const Message signal(dbus_, dbus_.message_new_signal(path.c_str(), interface, member));
    MessageWriter out(dbus_, signal.get());
    out.String(detail).Int32(detail1).Int32(detail2);
    if (value) {
      value(out);
    } else {
      out.OpenVariant("i").Int32(0).Close();
    }
    out.OpenArray("{sv}").Close();
    dbus_.connection_send(connection_.get(), signal.get(), nullptr);
  }

  // A text replaced as a whole: deleted, then inserted.
  void EmitTextReplaced(const std::string& path, classlib::AccId id, const std::string& text) {
    // Lengths count characters, not bytes. Replacing "héllo" with "hi" sends delete 0..5 carrying
    // the old text, then insert 0..2. The first change of an element finds an empty entry and
    // sends only the insert.
    std::string& last = lastText_[id.Key()];
    const int oldLength = int(gdi::decodeUtf8(last).size());
    if (oldLength > 0) Emit(path, kObjectEvents, "TextChanged", "delete", 0, oldLength, StringValue(last));
    const int newLength = int(gdi::decodeUtf8(text).size());
    if (newLength > 0) Emit(path, kObjectEvents, "TextChanged", "insert", 0, newLength, StringValue(text));
    last = text;
  }

  static std::function<void(MessageWriter&)> StringValue(const std::string& text) {
    return [text](MessageWriter& out) { out.OpenVariant("s").String(text).Close(); };
  }

  // Tells what children the element gained and lost since the tree last told (assistive
  // technology keeps the children it has read): each one gone, then each one new, by index.
  void EmitChildrenChanged(classlib::AccId id, std::set<std::uint64_t>& told) {
    // Each element is compared at most once per FlushEvents through told, since a second
    // comparison in the same batch would only repeat the first.
    if (!told.insert(id.Key()).second) return;
    const classlib::AccessibleTree& now = objects_.Tree();
    const classlib::AccessibleElement* current = now.Find(id);
    // An element absent from the reported tree has no previous children, so every current child is
    // sent as added. An element absent now sends nothing.
    const classlib::AccessibleElement* before = reported_ ? reported_->Find(id) : nullptr;
    if (current == nullptr) return;
    const std::string path = objects_.PathOf(id);
    std::set<std::uint64_t> keep;
    for (int child : current->children) keep.insert(now.At(child).id.Key());
    std::set<std::uint64_t> had;
    if (before != nullptr) {
      // Removals go from the last old child to the first, so each index still counts positions in
      // the old list. Before [A,B,C] and now [A,C,D]: remove B at 1, then add D at 2.
      for (int i = int(before->children.size()) - 1; i >= 0; --i) {
        const classlib::AccessibleElement& child = reported_->At(before->children[std::size_t(i)]);
        had.insert(child.id.Key());
        if (keep.count(child.id.Key()) != 0) continue;
        // The removed child's reference is built from its id, since it may have no index in the
        // current tree.
        Emit(path, kObjectEvents, "ChildrenChanged", "remove", i, 0, RefValue({busName_, objects_.PathOf(child.id)}));
      }
    }
    // Added children are sent at their index in the current list.
    for (std::size_t i = 0; i < current->children.size(); ++i) {
      const int child = current->children[i];
      if (had.count(now.At(child).id.Key()) != 0) continue;
      Emit(path, kObjectEvents, "ChildrenChanged", "add", int(i), 0, RefValue(objects_.RefOf(child)));
    }
  }

  static std::function<void(MessageWriter&)> RefValue(ObjectRef ref) {
    return [ref = std::move(ref)](MessageWriter& out) { out.OpenVariant("(so)").Ref(ref).Close(); };
  }

  // The flag is cleared and pending_ is swapped out first, so events raised while this runs queue
  // a new flush of their own.
  void FlushEvents() {
    flushQueued_ = false;
    std::vector<std::pair<classlib::AccEvent, classlib::AccId>> events;
    events.swap(pending_);
    // One set for the whole batch, so several Shown or ChildrenChanged events for the same element
    // cause one comparison.
    std::set<std::uint64_t> childrenTold;
    for (const auto& [event, id] : events) {
      const std::string path = objects_.PathOf(id);
      const classlib::AccessibleElement* element = objects_.Tree().Find(id);
      switch (event) {
        case classlib::AccEvent::FocusChanged:
          Emit(path, kObjectEvents, "StateChanged", "focused", 1, 0);
          Emit(path, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0);
          break;
        case classlib::AccEvent::NameChanged:
        case classlib::AccEvent::ValueChanged:
          // An element no longer in the tree sends nothing.
          if (element == nullptr) break;
          if (event == classlib::AccEvent::NameChanged) Emit(path, kObjectEvents, "PropertyChange", "accessible-name", 0, 0, StringValue(element->name));
          // A value change is sent as a property only for numeric elements. Text elements also
          // send the change below as replaced text.
          if (event == classlib::AccEvent::ValueChanged && element->number) {
            Emit(path, kObjectEvents, "PropertyChange", "accessible-value", 0, 0, StringValue(element->value));
          }
          if (element->role == classlib::AccRole::EditableText || element->role == classlib::AccRole::StaticText) {
            EmitTextReplaced(path, id, TextOf(*element));
          }
          break;
        case classlib::AccEvent::SelectionChanged: {
          // The selection is announced on the element of the same object with part 0, the owner of
          // the selected part.
          const std::string owner = objects_.PathOf(classlib::AccId{id.object, 0});
          Emit(owner, kObjectEvents, "SelectionChanged", "", 0, 0);
          const int index = objects_.Tree().IndexOf(id);
          // The active descendant is sent only while the selected element is still in the
          // snapshot.
          if (index >= 0) {
            Emit(owner, kObjectEvents, "ActiveDescendantChanged", "", 0, 0,
                 [ref = objects_.RefOf(index)](MessageWriter& out) { out.OpenVariant("(so)").Ref(ref).Close(); });
          }
          Emit(path, kObjectEvents, "StateChanged", "selected", 1, 0);
          break;
        }
        case classlib::AccEvent::Shown:
        case classlib::AccEvent::Hidden:
        case classlib::AccEvent::MenuOpened:
        case classlib::AccEvent::MenuClosed: {
          // An opened menu counts as shown and a closed menu as hidden.
          const bool shown = event == classlib::AccEvent::Shown || event == classlib::AccEvent::MenuOpened;
          // A window, menu or hint that comes or goes changes the program's top level.
          EmitChildrenChanged(classlib::AccId{}, childrenTold);
          Emit(path, kObjectEvents, "StateChanged", "showing", shown ? 1 : 0, 0);
          Emit(path, kObjectEvents, "StateChanged", "visible", shown ? 1 : 0, 0);
          break;
        }
        case classlib::AccEvent::ChildrenChanged:
          EmitChildrenChanged(id, childrenTold);
          break;
      }
    }
    // Sets the baseline for the next ChildrenChanged comparison, then flushes every signal of the
    // batch at once.
    reported_ = objects_.Tree();
    dbus_.connection_flush(connection_.get());
  }

  static constexpr const char* kObjectEvents = "org.a11y.atspi.Event.Object";

  const DbusLibrary& dbus_;
  Connection connection_;
  user::Desktop& desktop_;
  std::shared_ptr<Shared> shared_;
  AtspiObjects objects_;
  std::string busName_;
  bool embedded_ = false;
  std::unique_ptr<ConnectionWatcher> watcher_;
  std::vector<std::pair<classlib::AccEvent, classlib::AccId>> pending_;
  bool flushQueued_ = false;
  std::map<std::uint64_t, std::string> lastText_;
  // The tree as the events last told it, to tell what children changed since.
  std::optional<classlib::AccessibleTree> reported_;
};

}  // namespace

// NO_AT_BRIDGE is checked before libdbus is loaded, so setting it loads nothing. An empty address
// means no assistive technology asked; AccessibilityBusAddress sets why itself.
std::unique_ptr<AtspiBridge> StartAtspiBridge(user::Desktop& desktop, bool askedFor, std::string& why) {
  if (const char* off = std::getenv("NO_AT_BRIDGE"); off != nullptr && std::string(off) == "1") {
    why = "NO_AT_BRIDGE=1";
    return nullptr;
  }
  const DbusLibrary* dbus = LoadDbusLibrary(why);
  if (dbus == nullptr) return nullptr;
  const std::string address = AccessibilityBusAddress(*dbus, askedFor, why);
  if (address.empty()) return nullptr;
  DBusError error;
  dbus->error_init(&error);
  // A private connection is not shared with other libdbus users in the process, so the bridge can
  // manage it alone.
  DBusConnection* connection = dbus->connection_open_private(address.c_str(), &error);
  if (connection == nullptr) {
    why = std::string("the accessibility bus at ") + address + ": " + (error.message != nullptr ? error.message : "");
    dbus->error_free(&error);
    return nullptr;
  }
  auto bridge = std::make_unique<Bridge>(*dbus, connection, desktop);
  // On failure the bridge is destroyed here, and its destructor sends Unembed only if Start had
  // embedded.
  if (!bridge->Start(why)) return nullptr;
  return bridge;
}

}  // namespace atspi
