/*
 * Answers the AT-SPI2 method calls the bridge receives, against a snapshot of the accessibility
 * tree. Answer maps a call's object path to an index in the snapshot and checks that the element
 * offers the requested interface. It then hands the call to that interface's handler, which reads
 * the arguments and builds the reply or error message for the caller to send. The snapshot is
 * rebuilt after kSnapshotLifetime or when none exists, and handlers that change the model call
 * Invalidate afterwards. Paths are built from element ids, so a path keeps naming its element
 * across snapshots while that element exists.
 */
#include "platform/atspi/atspi_objects.h"

#include <algorithm>
#include <charconv>

#include "platform/atspi/atspi_mapping.h"
#include "platform/gdi/utf8.h"

namespace atspi {

using classlib::AccessibleElement;
using classlib::AccRole;

namespace {

constexpr const char* kPathPrefix = "/org/a11y/atspi/accessible/";
constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* kNullPath = "/org/a11y/atspi/null";
constexpr const char* kUnknownMethod = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr const char* kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
constexpr const char* kToolkit = "albumora";

// A missing header field reads as empty, so a call with no interface matches no interface name.
std::string Str(const char* text) { return text != nullptr ? text : ""; }

// Text offsets are characters; the model's text is UTF-8.
std::u32string Chars(const std::string& text) { return gdi::decodeUtf8(text); }
// Offsets count characters. An end below 0 or past the text means the end of the text, and start
// is clamped into [0, end]. With "abc", Slice(1, -1) is "bc" and Slice(5, 2) is empty.
std::string Slice(const std::u32string& text, int start, int end) {
  const int size = int(text.size());
  if (end < 0 || end > size) end = size;
  start = std::clamp(start, 0, end);
  return gdi::encodeUtf8(std::u32string_view(text).substr(std::size_t(start), std::size_t(end - start)));
}

}  // namespace

AtspiObjects::AtspiObjects(const DbusLibrary& dbus, std::function<void(std::function<void()>)> defer)
    : dbus_(dbus), defer_(std::move(defer)) {}

// Calls within one lifetime share a snapshot. The handlers below copy their element at the start
// before asking for Tree again.
const classlib::AccessibleTree& AtspiObjects::Tree() {
  const auto now = std::chrono::steady_clock::now();
  if (!tree_ || now - treeMade_ > kSnapshotLifetime) {
    tree_ = classlib::BuildAccessibleTree();
    treeMade_ = now;
  }
  return *tree_;
}

// Object 0 is the root. Any other id reads as the prefix plus object_part: object 12, part 3 gives
// .../accessible/12_3.
std::string AtspiObjects::PathOf(classlib::AccId id) const {
  if (id.object == 0) return kRootPath;
  return kPathPrefix + std::to_string(id.object) + "_" + std::to_string(id.part);
}

std::string AtspiObjects::PathOf(const AccessibleElement& element) const { return PathOf(element.id); }

ObjectRef AtspiObjects::RefOf(int index) {
  // A negative index gives the null object reference, which answers "no such object".
  if (index < 0) return {busName_, kNullPath};
  return {busName_, PathOf(Tree().At(index))};
}

// Parses the form PathOf writes back into an id and looks it up in the current snapshot. Any other
// shape, or object 0 under the prefix, gives -1, which Answer treats as an object that is gone.
int AtspiObjects::IndexOfPath(const std::string& path) {
  if (path == kRootPath) return 0;
  const std::string prefix = kPathPrefix;
  if (path.rfind(prefix, 0) != 0) return -1;
  const std::string rest = path.substr(prefix.size());
  const std::size_t cut = rest.find('_');
  if (cut == std::string::npos) return -1;
  classlib::AccId id;
  const auto object = std::from_chars(rest.data(), rest.data() + cut, id.object);
  const auto part = std::from_chars(rest.data() + cut + 1, rest.data() + rest.size(), id.part);
  if (object.ec != std::errc{} || part.ec != std::errc{} || id.object == 0) return -1;
  return Tree().IndexOf(id);
}

DBusMessage* AtspiObjects::Error(DBusMessage* call, const char* name, const std::string& text) const {
  return dbus_.message_new_error(call, name, text.c_str());
}

// Introspect is answered for any path, the cache path answers GetItems with an empty list, and the
// bus-address question is refused, all before the path is resolved.
DBusMessage* AtspiObjects::Answer(DBusMessage* call) {
  const std::string path = Str(dbus_.message_get_path(call));
  const std::string interface = Str(dbus_.message_get_interface(call));
  const std::string member = Str(dbus_.message_get_member(call));
  if (interface == "org.freedesktop.DBus.Introspectable" && member == "Introspect") {
    DBusMessage* reply = dbus_.message_new_method_return(call);
    MessageWriter(dbus_, reply).String("<node/>");
    return reply;
  }
  if (path == "/org/a11y/atspi/cache") {
    // No cache of our own: every question is answered live.
    if (member != "GetItems") return Error(call, kUnknownMethod, member);
    DBusMessage* reply = dbus_.message_new_method_return(call);
    MessageWriter(dbus_, reply).OpenArray("((so)(so)(so)iiassusau)").Close();
    return reply;
  }
  if (member == "GetApplicationBusAddress") return Error(call, kUnknownMethod, "no peer-to-peer connection");
  // A path that no longer names an element answers UnknownObject instead of a stale reply.
  const int index = IndexOfPath(path);
  if (index < 0) return Error(call, "org.freedesktop.DBus.Error.UnknownObject", path + " is gone");
  // Properties is handled before the Offers check because the interface it concerns is in its
  // arguments, not in its header.
  if (interface == "org.freedesktop.DBus.Properties") return Properties(call, index, member);
  const bool root = index == 0;
  // A call without an interface skips this check, matches no handler below and ends in
  // UnknownMethod.
  if (!interface.empty() && !Offers(Tree().At(index), root, interface)) {
    return Error(call, kUnknownMethod, path + " has no " + interface);
  }
  if (interface == kAccessible) return Accessible(call, index, member);
  if (interface == kComponent) return Component(call, index, member);
  if (interface == kAction) return Action(call, index, member);
  if (interface == kText) return Text(call, index, member);
  if (interface == kEditableText) return EditableText(call, index, member);
  if (interface == kSelection) return Selection(call, index, member);
  if (interface == kTable) return Table(call, index, member);
  if (interface == kApplication && member == "GetLocale") {
    DBusMessage* reply = dbus_.message_new_method_return(call);
    MessageWriter(dbus_, reply).String("zh_CN.UTF-8");
    return reply;
  }
  return Error(call, kUnknownMethod, interface + "." + member);
}

// ---- properties ----

bool AtspiObjects::WriteProperty(MessageWriter& out, int index, const std::string& interface, const std::string& property) {
  // Writes the property as a variant and returns true only when the property belongs to interface
  // for this element; a false result writes nothing. Application properties exist on the root
  // only, and Value properties only for numeric elements.
  const AccessibleElement e = Tree().At(index);
  const auto text = [&](const std::string& value) { out.OpenVariant("s").String(value).Close(); };
  const auto integer = [&](int value) { out.OpenVariant("i").Int32(value).Close(); };
  const auto ref = [&](const ObjectRef& value) { out.OpenVariant("(so)").Ref(value).Close(); };
  if (interface == kAccessible) {
    if (property == "Name") return text(e.name), true;
    if (property == "Description") return text(e.description), true;
    // The root's parent is the desktop the registry returned at embedding.
    if (property == "Parent") return ref(index == 0 ? desktop_ : RefOf(e.parent)), true;
    if (property == "ChildCount") return integer(int(e.children.size())), true;
    if (property == "Locale") return text("zh_CN.UTF-8"), true;
    // The id is the path without its prefix, such as "12_3"; the root's id is "root".
    if (property == "AccessibleId") return text(index == 0 ? std::string("root") : PathOf(e).substr(std::string(kPathPrefix).size())), true;
    if (property == "HelpText") return text(e.description), true;
  } else if (interface == kApplication && index == 0) {
    if (property == "ToolkitName") return text(kToolkit), true;
    if (property == "Version") return text("1"), true;
    if (property == "AtspiVersion") return text("2.1"), true;
    if (property == "Id") return integer(0), true;
  } else if (interface == kAction) {
    if (property == "NActions") return integer(e.action.empty() ? 0 : 1), true;
  } else if (interface == kText) {
    if (property == "CharacterCount") return integer(int(Chars(TextOf(e)).size())), true;
    // A negative caret reads as 0.
    if (property == "CaretOffset") return integer(std::max(0, e.caret)), true;
  } else if (interface == kSelection) {
    if (property == "NSelectedChildren") return integer(int(SelectedChildren(index).size())), true;
  } else if (interface == kTable) {
    if (property == "NRows") return integer(e.rowCount), true;
    if (property == "NColumns") return integer(e.columnCount), true;
    // There is no caption or summary, so both answer the null reference.
    if (property == "Caption" || property == "Summary") return ref(RefOf(-1)), true;
    if (property == "NSelectedRows") return integer(int(SelectedChildren(index).size())), true;
    if (property == "NSelectedColumns") return integer(0), true;
  } else if (interface == kValue && e.number) {
    // Read only: the program moves its progress bars, assistive technology reads them.
    const auto number = [&](double value) { out.OpenVariant("d").Double(value).Close(); };
    if (property == "MinimumValue") return number(e.number->minimum), true;
    if (property == "MaximumValue") return number(e.number->maximum), true;
    if (property == "CurrentValue") return number(e.number->current), true;
    if (property == "MinimumIncrement") return number(1), true;
    if (property == "Text") return text(e.value), true;
  }
  return false;
}

// The first argument of every Properties call is the interface name; a call without it is refused.
DBusMessage* AtspiObjects::Properties(DBusMessage* call, int index, const std::string& member) {
  MessageReader in(dbus_, call);
  std::string interface;
  std::string property;
  if (!in.String(interface)) return Error(call, kInvalidArgs, "no interface");
  if (member == "Set") {
    // The registry gives the application its id; nothing else is writable.
    if (in.String(property) && interface == kApplication && property == "Id") return dbus_.message_new_method_return(call);
    return Error(call, "org.freedesktop.DBus.Error.PropertyReadOnly", property);
  }
  DBusMessage* reply = dbus_.message_new_method_return(call);
  MessageWriter out(dbus_, reply);
  if (member == "Get") {
    if (in.String(property) && WriteProperty(out, index, interface, property)) return reply;
    // The prepared reply is released before the error message replaces it.
    dbus_.message_unref(reply);
    return Error(call, "org.freedesktop.DBus.Error.UnknownProperty", interface + "." + property);
  }
  if (member == "GetAll") {
    // One flat list serves every interface; WriteProperty keeps only the names the interface has.
    static const std::vector<std::string> names = {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId", "HelpText",
                                                   "ToolkitName", "Version", "AtspiVersion", "Id", "NActions", "CharacterCount",
                                                   "CaretOffset", "NSelectedChildren", "NRows", "NColumns", "Caption", "Summary",
                                                   "NSelectedRows", "NSelectedColumns", "MinimumValue", "MaximumValue",
                                                   "CurrentValue", "MinimumIncrement", "Text"};
    out.OpenArray("{sv}");
    for (const std::string& name : names) {
      // An interface the element does not offer ends the loop at once and gives an empty
      // dictionary. Application is let through here, and WriteProperty still answers its
      // properties for the root only.
      if (!Offers(Tree().At(index), index == 0, interface) && interface != kApplication) break;
      // A scratch message tells whether the interface has the property before it is written.
      DBusMessage* probe = dbus_.message_new_method_return(call);
      MessageWriter probeOut(dbus_, probe);
      // WriteProperty writes as it decides, so it cannot be asked first on out. The probe is
      // released either way.
      const bool has = WriteProperty(probeOut, index, interface, name);
      dbus_.message_unref(probe);
      if (!has) continue;
      // Each entry is the name, then the same variant the probe wrote.
      out.OpenDictEntry().String(name);
      WriteProperty(out, index, interface, name);
      out.Close();
    }
    out.Close();
    return reply;
  }
  dbus_.message_unref(reply);
  return Error(call, kUnknownMethod, member);
}

// ---- Accessible ----

DBusMessage* AtspiObjects::Accessible(DBusMessage* call, int index, const std::string& member) {
  const AccessibleElement e = Tree().At(index);
  MessageReader in(dbus_, call);
  DBusMessage* reply = dbus_.message_new_method_return(call);
  MessageWriter out(dbus_, reply);
  if (member == "GetChildAtIndex") {
    std::int32_t child = -1;
    in.Int32(child);
    // An index out of range answers the null reference rather than an error.
    out.Ref(child >= 0 && child < int(e.children.size()) ? RefOf(e.children[std::size_t(child)]) : RefOf(-1));
  } else if (member == "GetChildren") {
    out.OpenArray("(so)");
    for (int child : e.children) out.Ref(RefOf(child));
    out.Close();
  } else if (member == "GetIndexInParent") {
    // The root has no parent, so it answers -1.
    out.Int32(index == 0 ? -1 : Tree().IndexInParent(Tree().At(index)));
  } else if (member == "GetRelationSet") {
    out.OpenArray("(ua(so))").Close();
  } else if (member == "GetRole") {
    out.UInt32(RoleNumber(e.role));
  } else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
    out.String(classlib::AccRoleName(e.role));
  } else if (member == "GetState") {
    const auto words = StateWords(e);
    out.OpenArray("u").UInt32(words[0]).UInt32(words[1]).Close();
  } else if (member == "GetAttributes") {
    out.OpenArray("{ss}");
    out.OpenDictEntry().String("toolkit").String(kToolkit).Close();
    // Live elements carry the polite live-region attributes both for themselves and as a
    // container.
    if (e.Has(classlib::asLive)) {
      for (const char* key : {"live", "container-live"}) out.OpenDictEntry().String(key).String("polite").Close();
      out.OpenDictEntry().String("container-atomic").String("true").Close();
    }
    out.Close();
  } else if (member == "GetApplication") {
    // Every element's application is the root.
    out.Ref(RefOf(0));
  } else if (member == "GetInterfaces") {
    out.OpenArray("s");
    for (const char* name : Interfaces(e, index == 0)) out.String(name);
    out.Close();
  } else {
    dbus_.message_unref(reply);
    return Error(call, kUnknownMethod, member);
  }
  return reply;
}

// ---- Component ----

gdi::Point AtspiObjects::ToScreen(int index, gdi::Point p, std::uint32_t coordType) {
  const classlib::AccessibleTree& tree = Tree();
  // Type 2 adds the parent's top-left, and type 1 the top-left of the ancestor just below the
  // root. Any other type, or type 2 for a child of the root, is taken as already on screen. With
  // that ancestor at (100, 50), the point (10, 20) of type 1 becomes (110, 70).
  if (coordType == 2 && tree.At(index).parent > 0) {
    const gdi::Point o = tree.At(tree.At(index).parent).bounds.topLeft();
    return {p.x + o.x, p.y + o.y};
  }
  if (coordType == 1) {
    int window = index;
    while (tree.At(window).parent > 0) window = tree.At(window).parent;
    const gdi::Point o = tree.At(window).bounds.topLeft();
    return {p.x + o.x, p.y + o.y};
  }
  return p;
}

gdi::Point AtspiObjects::FromScreen(int index, gdi::Point p, std::uint32_t coordType) {
  // Subtracts the same origin that ToScreen would add.
  const gdi::Point zero = ToScreen(index, {0, 0}, coordType);
  return {p.x - zero.x, p.y - zero.y};
}

// Searches depth first in child order, skipping invisible and offscreen children. A child is
// searched when its bounds hold the point or when it is an empty-bounded container with children.
// The deepest hit wins; failing that, the child itself when its bounds hold the point. Gives -1
// when nothing matches.
int AtspiObjects::ElementAt(int index, gdi::Point screen) {
  const classlib::AccessibleTree& tree = Tree();
  for (int child : tree.At(index).children) {
    const AccessibleElement& c = tree.At(child);
    if (c.Has(classlib::asInvisible) || c.Has(classlib::asOffscreen)) continue;
    if (c.bounds.contains(screen) || (c.bounds.isEmpty() && !c.children.empty())) {
      const int deeper = ElementAt(child, screen);
      if (deeper >= 0) return deeper;
      if (c.bounds.contains(screen)) return child;
    }
  }
  return -1;
}

DBusMessage* AtspiObjects::Component(DBusMessage* call, int index, const std::string& member) {
  const AccessibleElement e = Tree().At(index);
  MessageReader in(dbus_, call);
  DBusMessage* reply = dbus_.message_new_method_return(call);
  MessageWriter out(dbus_, reply);
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t coordType = 0;
  if (member == "Contains" || member == "GetAccessibleAtPoint") {
    in.Int32(x);
    in.Int32(y);
    in.UInt32(coordType);
    // The point is converted to screen terms first, because bounds are compared as screen
    // coordinates.
    const gdi::Point screen = ToScreen(index, {x, y}, coordType);
    if (member == "Contains") {
      out.Boolean(e.bounds.contains(screen));
    } else {
      out.Ref(RefOf(ElementAt(index, screen)));
    }
  } else if (member == "GetExtents") {
    in.UInt32(coordType);
    // Bounds are held in screen terms, so their top-left is converted into the requested
    // coordinate type.
    const gdi::Point p = FromScreen(index, e.bounds.topLeft(), coordType);
    out.OpenStruct().Int32(p.x).Int32(p.y).Int32(e.bounds.width()).Int32(e.bounds.height()).Close();
  } else if (member == "GetPosition") {
    in.UInt32(coordType);
    const gdi::Point p = FromScreen(index, e.bounds.topLeft(), coordType);
    out.Int32(p.x).Int32(p.y);
  } else if (member == "GetSize") {
    out.Int32(e.bounds.width()).Int32(e.bounds.height());
  } else if (member == "GetLayer") {
    // Windows get one layer, popup menus and tool tips share another, and everything else a third.
    out.UInt32(e.role == AccRole::Window ? 7 : e.role == AccRole::PopupMenu || e.role == AccRole::ToolTip ? 5 : 3);
  } else if (member == "GetMDIZOrder") {
    out.Int16(0);
  } else if (member == "GetAlpha") {
    out.Double(1.0);
  } else if (member == "GrabFocus") {
    // Invalidate follows each change made through the model, here and in the other handlers.
    const bool focused = classlib::FocusAccessible(e.id);
    Invalidate();
    out.Boolean(focused);
  } else {
    dbus_.message_unref(reply);
    return Error(call, kUnknownMethod, member);
  }
  return reply;
}

// ---- Action ----

DBusMessage* AtspiObjects::Action(DBusMessage* call, int index, const std::string& member) {
  const AccessibleElement e = Tree().At(index);
  MessageReader in(dbus_, call);
  std::int32_t which = 0;
  in.Int32(which);
  // An element has at most one action, number 0, and only that one is valid.
  const bool valid = which == 0 && !e.action.empty();
  DBusMessage* reply = dbus_.message_new_method_return(call);
  MessageWriter out(dbus_, reply);
  if (member == "GetName" || member == "GetLocalizedName" || member == "GetDescription") {
    out.String(valid ? e.action : "");
  } else if (member == "GetKeyBinding") {
    out.String("");
  } else if (member == "GetActions") {
    out.OpenArray("(sss)");
    if (!e.action.empty()) out.OpenStruct().String(e.action).String(e.action).String("").Close();
    out.Close();
  } else if (member == "DoAction") {
    // Carried out once the answer has gone: the action may open a modal box.
    if (valid) {
      const classlib::AccId id = e.id;
      defer_([id] { classlib::DoAccessibleAction(id); });
    }
    // The answer tells whether the action was accepted, not what it did.
    out.Boolean(valid);
  } else {
    dbus_.message_unref(reply);
    return Error(call, kUnknownMethod, member);
  }
  return reply;
}

// ---- Text, EditableText ----

DBusMessage* AtspiObjects::Text(DBusMessage* call, int index, const std::string& member) {
  const AccessibleElement e = Tree().At(index);
  // Offsets in every Text member count characters of the decoded text.
  const std::u32string text = Chars(TextOf(e));
  const int size = int(text.size());
  // A selection exists only when it is non-empty and starts at 0 or later.
  const bool selection = e.selectionStart >= 0 && e.selectionEnd > e.selectionStart;
  MessageReader in(dbus_, call);
  DBusMessage* reply = dbus_.message_new_method_return(call);
  MessageWriter out(dbus_, reply);
  std::int32_t a = 0;
  std::int32_t b = 0;
  if (member == "GetText") {
    in.Int32(a);
    in.Int32(b);
    out.String(Slice(text, a, b));
  } else if (member == "GetCharacterAtOffset") {
    in.Int32(a);
    // An offset out of range answers 0.
    out.Int32(a >= 0 && a < size ? std::int32_t(text[std::size_t(a)]) : 0);
  } else if (member == "GetTextAtOffset" || member == "GetTextBeforeOffset" || member == "GetTextAfterOffset" ||
             member == "GetStringAtOffset") {
    // One line of text: a character when asked for characters, else the whole line.
    in.Int32(a);
    std::uint32_t boundary = 0;
    in.UInt32(boundary);
    const bool character = boundary == 0;
    // Boundary 0 gives the one character at the clamped offset, and any other boundary gives the
    // whole text. With "abc" and offset 5, start and end are both 3, which gives an empty string.
    const int start = character ? std::clamp(a, 0, size) : 0;
    const int end = character ? std::min(size, start + 1) : size;
    out.String(Slice(text, start, end)).Int32(start).Int32(end);
  } else if (member == "GetNSelections") {
    out.Int32(selection ? 1 : 0);
  } else if (member == "GetSelection") {
    out.Int32(selection ? e.selectionStart : 0).Int32(selection ? e.selectionEnd : 0);
  } else if (member == "SetSelection" || member == "AddSelection" || member == "SetCaretOffset" || member == "RemoveSelection") {
    std::int32_t number = 0;
    // SetSelection's first argument is the selection number; it is read only to reach the offsets.
    if (member == "SetSelection") in.Int32(number);
    in.Int32(a);
    if (member == "SetSelection" || member == "AddSelection") {
      in.Int32(b);
    } else if (member == "SetCaretOffset") {
      b = a;
    } else {
      // RemoveSelection collapses the selection onto the caret.
      a = b = std::max(0, e.caret);
    }
    // The ends are put in order, so a range given backwards still works, and only edit boxes can
    // take it.
    const bool done = e.role == AccRole::EditableText && classlib::SetAccessibleTextSelection(e.id, std::min(a, b), std::max(a, b));
    Invalidate();
    out.Boolean(done);
  } else if (member == "GetAttributes" || member == "GetAttributeRun") {
    in.Int32(a);
    // A single empty attribute run covers the whole text.
    out.OpenArray("{ss}").Close().Int32(0).Int32(size);
  } else if (member == "GetDefaultAttributes" || member == "GetDefaultAttributeSet") {
    out.OpenArray("{ss}").Close();
  } else if (member == "GetCharacterExtents" || member == "GetRangeExtents") {
    std::uint32_t coordType = 0;
    in.Int32(a);
    if (member == "GetRangeExtents") in.Int32(b);
    in.UInt32(coordType);
    // Character and range extents both answer the element's own bounds.
    const gdi::Point p = FromScreen(index, e.bounds.topLeft(), coordType);
    out.Int32(p.x).Int32(p.y).Int32(e.bounds.width()).Int32(e.bounds.height());
  } else if (member == "GetOffsetAtPoint") {
    out.Int32(0);
  } else {
    dbus_.message_unref(reply);
    return Error(call, kUnknownMethod, member);
  }
  return reply;
}

DBusMessage* AtspiObjects::EditableText(DBusMessage* call, int index, const std::string& member) {
  const AccessibleElement e = Tree().At(index);
  // EditableText is offered only for edit boxes, whose text is their value. Every change sets the
  // whole new value at once.
  std::u32string text = Chars(e.value);
  MessageReader in(dbus_, call);
  std::string value;
  std::int32_t a = 0;
  std::int32_t b = 0;
  bool known = true;
  if (member == "SetTextContents") {
    in.String(value);
  } else if (member == "InsertText") {
    in.Int32(a);
    in.String(value);
    a = std::clamp(a, 0, int(text.size()));
    // With "abc", inserting "X" at 1 gives "aXbc"; an offset past the end appends.
    value = Slice(text, 0, a) + value + Slice(text, a, -1);
  } else if (member == "DeleteText" || member == "CutText") {
    in.Int32(a);
    in.Int32(b);
    // With "abcde", deleting 1..3 leaves "ade". CutText changes the text in the same way.
    value = Slice(text, 0, a) + Slice(text, b, -1);
  } else {
    known = false;
  }
  if (!known) return Error(call, kUnknownMethod, member);
  const bool done = classlib::SetAccessibleValue(e.id, value);
  Invalidate();
  DBusMessage* reply = dbus_.message_new_method_return(call);
  MessageWriter(dbus_, reply).Boolean(done);
  return reply;
}

// ---- Selection, Table ----

std::vector<int> AtspiObjects::SelectedChildren(int index) {
  // Gives positions within the element's children list, not tree indices: the n-th selected child
  // is children[selected[n]].
  std::vector<int> selected;
  const AccessibleElement& e = Tree().At(index);
  for (std::size_t i = 0; i < e.children.size(); ++i)
    if (Tree().At(e.children[i]).Has(classlib::asSelected)) selected.push_back(int(i));
  return selected;
}

DBusMessage* AtspiObjects::Selection(DBusMessage* call, int index, const std::string& member) {
  const AccessibleElement e = Tree().At(index);
  const std::vector<int> selected = SelectedChildren(index);
  MessageReader in(dbus_, call);
  std::int32_t n = -1;
  in.Int32(n);
  // n is a child position for SelectChild, DeselectChild and IsChildSelected, and a rank among the
  // selected children for the others.
  const bool validChild = n >= 0 && n < int(e.children.size());
  DBusMessage* reply = dbus_.message_new_method_return(call);
  MessageWriter out(dbus_, reply);
  if (member == "GetSelectedChild") {
    out.Ref(n >= 0 && n < int(selected.size()) ? RefOf(e.children[std::size_t(selected[std::size_t(n)])]) : RefOf(-1));
  } else if (member == "IsChildSelected") {
    out.Boolean(std::find(selected.begin(), selected.end(), n) != selected.end());
  } else if (member == "SelectChild" || member == "DeselectChild") {
    const bool done = validChild && classlib::SelectAccessible(Tree().At(e.children[std::size_t(n)]).id, member == "SelectChild");
    Invalidate();
    out.Boolean(done);
  } else if (member == "DeselectSelectedChild") {
    const bool done = n >= 0 && n < int(selected.size()) &&
                      classlib::SelectAccessible(Tree().At(e.children[std::size_t(selected[std::size_t(n)])]).id, false);
    Invalidate();
    out.Boolean(done);
  } else if (member == "ClearSelection") {
    bool done = true;
    // The call comes before "&& done", so every child is tried even after one fails.
    for (int child : selected) done = classlib::SelectAccessible(Tree().At(e.children[std::size_t(child)]).id, false) && done;
    Invalidate();
    out.Boolean(done);
  } else if (member == "SelectAll") {
    out.Boolean(false);  // the tables select one row at a time
  } else {
    dbus_.message_unref(reply);
    return Error(call, kUnknownMethod, member);
  }
  return reply;
}

DBusMessage* AtspiObjects::Table(DBusMessage* call, int index, const std::string& member) {
  const AccessibleElement e = Tree().At(index);
  // At least 1, so the divisions below are defined even for a table with no columns.
  const int columns = std::max(1, e.columnCount);
  MessageReader in(dbus_, call);
  std::int32_t a = 0;
  std::int32_t b = 0;
  in.Int32(a);
  in.Int32(b);
  const auto rowSelected = [&](int row) {
    // A row is an element of its own, found from the table's object and the row part.
    const AccessibleElement* r = Tree().Find({e.id.object, classlib::AccPart::Row(row)});
    return r != nullptr && r->Has(classlib::asSelected);
  };
  const auto cellIndex = [&](int row, int column) {
    const AccessibleElement* cell = Tree().TableCell(e, row, column);
    return cell != nullptr ? Tree().IndexOf(cell->id) : -1;
  };
  DBusMessage* reply = dbus_.message_new_method_return(call);
  MessageWriter out(dbus_, reply);
  if (member == "GetAccessibleAt") {
    out.Ref(RefOf(cellIndex(a, b)));
  } else if (member == "GetIndexAt") {
    // Cells are numbered row by row. With 4 columns, row 2 column 1 is 9, and 9 gives back row 2,
    // column 1.
    out.Int32(a * columns + b);
  } else if (member == "GetRowAtIndex") {
    out.Int32(a / columns);
  } else if (member == "GetColumnAtIndex") {
    out.Int32(a % columns);
  } else if (member == "GetRowDescription") {
    out.String("");
  } else if (member == "GetColumnDescription") {
    // Row -1 holds the column headers.
    const AccessibleElement* header = Tree().TableCell(e, -1, a);
    out.String(header != nullptr ? header->name : "");
  } else if (member == "GetRowExtentAt" || member == "GetColumnExtentAt") {
    out.Int32(1);
  } else if (member == "GetRowHeader") {
    out.Ref(RefOf(-1));
  } else if (member == "GetColumnHeader") {
    out.Ref(RefOf(cellIndex(-1, a)));
  } else if (member == "GetSelectedRows") {
    out.OpenArray("i");
    for (int row = 0; row < e.rowCount; ++row)
      if (rowSelected(row)) out.Int32(row);
    out.Close();
  } else if (member == "GetSelectedColumns") {
    out.OpenArray("i").Close();
  } else if (member == "IsRowSelected" || member == "IsSelected") {
    out.Boolean(rowSelected(a));
  } else if (member == "IsColumnSelected") {
    out.Boolean(false);
  } else if (member == "AddRowSelection" || member == "RemoveRowSelection") {
    const bool done = classlib::SelectAccessible({e.id.object, classlib::AccPart::Row(a)}, member == "AddRowSelection");
    Invalidate();
    out.Boolean(done);
  } else if (member == "AddColumnSelection" || member == "RemoveColumnSelection") {
    out.Boolean(false);
  } else if (member == "GetRowColumnExtentsAtIndex") {
    const int row = a / columns;
    // The first boolean tells whether the index falls in an existing row; each cell spans one row
    // and one column.
    out.Boolean(row < e.rowCount).Int32(row).Int32(a % columns).Int32(1).Int32(1).Boolean(rowSelected(row));
  } else {
    dbus_.message_unref(reply);
    return Error(call, kUnknownMethod, member);
  }
  return reply;
}

}  // namespace atspi
