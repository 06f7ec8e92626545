// The accessibility model: what assistive technology (screen readers, speech and switch
// control) learns about the program's windows, and how it operates them.
//
// The model is a snapshot tree of AccessibleElements built on demand (BuildAccessibleTree,
// accessibility.h) from the objects that make the windows: every control, the form's frame
// parts, open menus and the hint fill in their elements from what they already know
// (AccessibleObject::FillAccessible). Nothing of it exists until something asks.
//
// Identity: an element's AccId is the pair (object, part). object is a number the
// AccessibleObject draws the first time it is asked for one and keeps for life; part 0 is the
// object itself, other parts its sub-elements (table rows and cells, frame buttons, menu
// items), numbered by AccPart so that the same row or button has the same id in every
// snapshot. A bridge can use the pair as a UI Automation runtime id, fold it into an MSAA
// child id, or make a D-Bus object path of it. Operations (default action, value, focus,
// selection) go back to the owning object by id, and fail quietly once it is gone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/geometry.h"

namespace classlib {

// What an element is. Each maps onto one MSAA role (ROLE_SYSTEM_*), one UI Automation control
// type and one AT-SPI role (AccRoleName gives the AT-SPI name).
enum class AccRole : std::uint8_t {
  Application,   // MSAA APPLICATION, UIA (none, the root), AT-SPI application
  Window,        // WINDOW / Window / frame
  Grouping,      // GROUPING / Group / panel
  PushButton,    // PUSHBUTTON / Button / push button
  EditableText,  // TEXT / Edit / text (editable)
  StaticText,    // STATICTEXT / Text / label
  Table,         // TABLE / DataGrid / table
  ColumnHeader,  // COLUMNHEADER / HeaderItem / column header
  TableRow,      // ROW / DataItem / table row
  TableCell,     // CELL / (DataItem child) / table cell
  StatusBar,     // STATUSBAR / StatusBar / status bar
  PopupMenu,     // MENUPOPUP / Menu / menu
  MenuItem,      // MENUITEM / MenuItem / menu item
  Separator,     // SEPARATOR / Separator / separator
  ToolTip,       // TOOLTIP / ToolTip / tool tip
  ProgressBar,   // PROGRESSBAR / ProgressBar / progress bar
};
// The AT-SPI role name ("push button", "table cell", ...).
const char* AccRoleName(AccRole role);

enum AccState : std::uint16_t {
  asFocused = 1u << 0,
  asFocusable = 1u << 1,
  asSelected = 1u << 2,
  asSelectable = 1u << 3,
  asPressed = 1u << 4,
  asChecked = 1u << 5,
  asDisabled = 1u << 6,
  asInvisible = 1u << 7,
  asReadOnly = 1u << 8,
  asDefault = 1u << 9,  // the button Return presses
  asLive = 1u << 10,    // a status whose changes are announced without the focus moving there
  asOffscreen = 1u << 11,  // scrolled out of its view
  asActive = 1u << 12,     // the active window
};
using AccStates = std::uint16_t;

struct AccId {
  std::uint32_t object = 0;
  std::uint32_t part = 0;
  friend bool operator==(AccId a, AccId b) { return a.object == b.object && a.part == b.part; }
  friend bool operator!=(AccId a, AccId b) { return !(a == b); }
  std::uint64_t Key() const { return (std::uint64_t(object) << 32) | part; }
};

// Part numbers of sub-elements. Tables: a column header is (0, column), a row (row, 0), a cell
// (row, column), rows and columns counted from 1 inside the part (up to 16M rows, 255 columns).
// Objects with a flat list of parts (frame buttons) number them from 1; menus put the level in
// the upper half and the item in the lower.
namespace AccPart {
constexpr std::uint32_t Header(int column) { return std::uint32_t(column + 1); }
constexpr std::uint32_t Row(int row) { return std::uint32_t(row + 1) << 8; }
constexpr std::uint32_t Cell(int row, int column) { return Row(row) | std::uint32_t(column + 1); }
constexpr int RowOf(std::uint32_t part) { return int(part >> 8) - 1; }
constexpr int ColumnOf(std::uint32_t part) { return int(part & 0xFF) - 1; }
constexpr std::uint32_t Item(int index) { return std::uint32_t(index + 1); }
constexpr std::uint32_t MenuLevel(int level) { return std::uint32_t(level + 1) << 16; }
constexpr std::uint32_t MenuItem(int level, int item) { return MenuLevel(level) | std::uint32_t(item + 1); }
}  // namespace AccPart

// A numeric value in its range (a progress bar's position), for MSAA's and UI Automation's
// range value and AT-SPI's Value interface.
struct AccNumber {
  double minimum = 0;
  double maximum = 0;
  double current = 0;
  friend bool operator==(const AccNumber&, const AccNumber&) = default;
};

struct AccessibleElement {
  AccId id;
  AccRole role = AccRole::Grouping;
  std::string name;
  std::string value;        // an edit box's text; a status's text
  std::string description;  // a hint
  std::string action;       // the default action's name; empty: none
  AccStates states = 0;
  gdi::Rect bounds;  // screen device pixels
  int parent = -1;   // index in the tree; -1 for the root
  std::vector<int> children;
  // Tables: rows and columns; rows, cells and headers: their place (-1 where none).
  int rowCount = 0;
  int columnCount = 0;
  int row = -1;
  int column = -1;
  // Editable text: caret and selection in characters (code points).
  int caret = -1;
  int selectionStart = -1;
  int selectionEnd = -1;
  // A numeric value, for the elements that have one (progress bars); value then holds its text.
  std::optional<AccNumber> number;

  bool Has(AccState state) const { return (states & state) != 0; }
};

// A snapshot of the model: elements by index, the root at 0, parents before children.
class AccessibleTree {
 public:
  const std::vector<AccessibleElement>& Elements() const { return elements_; }
  int Size() const { return int(elements_.size()); }
  const AccessibleElement& At(int index) const { return elements_[std::size_t(index)]; }
  const AccessibleElement& Root() const { return elements_.front(); }
  // The index of the element with that id, or -1.
  int IndexOf(AccId id) const;
  const AccessibleElement* Find(AccId id) const;
  // The first element (in tree order) of that role and name, or null.
  const AccessibleElement* Find(AccRole role, const std::string& name) const;
  // The element's child at index, its position among its parent's children.
  const AccessibleElement* Child(const AccessibleElement& element, int index) const;
  int IndexInParent(const AccessibleElement& element) const;
  // A table's cell (or column header for row -1); null when there is none.
  const AccessibleElement* TableCell(const AccessibleElement& table, int row, int column) const;

 private:
  friend class AccessibleBuilder;
  std::vector<AccessibleElement> elements_;
  mutable std::unordered_map<std::uint64_t, int> byId_;  // filled on the first lookup
};

class AccessibleBuilder {
 public:
  AccessibleBuilder();
  // Adds element under parent (an index this builder returned) and returns its index.
  int Add(int parent, AccessibleElement element);
  AccessibleElement& At(int index) { return tree_.elements_[std::size_t(index)]; }
  static constexpr int kRoot = 0;
  AccessibleTree Finish() { return std::move(tree_); }

 private:
  AccessibleTree tree_;
};

// Something that appears in the model: fills its elements and carries out what assistive
// technology asks of them. Every operation answers whether it was done.
class AccessibleObject {
 public:
  AccessibleObject() = default;
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;
  virtual ~AccessibleObject();

  // The object's number, drawn on first use.
  std::uint32_t AccessibleNumber() const;
  AccId AccessibleIdOf(std::uint32_t part = 0) const { return {AccessibleNumber(), part}; }
  // The object with that number while it lives, or null.
  static AccessibleObject* FromNumber(std::uint32_t number);
  // How many living objects have drawn a number (none while nobody has asked).
  static std::size_t NumberedObjects();

  // Adds the object's elements under parent (the root is AccessibleBuilder::kRoot).
  virtual void FillAccessible(AccessibleBuilder& builder, int parent) = 0;
  virtual bool DoAccessibleAction(std::uint32_t /*part*/) { return false; }
  virtual bool SetAccessibleValue(std::uint32_t /*part*/, const std::string& /*value*/) { return false; }
  virtual bool FocusAccessible(std::uint32_t /*part*/) { return false; }
  virtual bool SelectAccessible(std::uint32_t /*part*/, bool /*selected*/) { return false; }
  virtual bool SetAccessibleTextSelection(std::uint32_t /*part*/, int /*start*/, int /*end*/) { return false; }

 private:
  mutable std::uint32_t number_ = 0;
};

}  // namespace classlib
