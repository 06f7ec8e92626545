/*
 * Implements the snapshot tree's lookups, its builder, and the process-wide numbering that ties an
 * element id back to its living object. The builder appends elements into the tree's vector, each
 * parent before its children, and hands the tree over with Finish. Lookups by id use a hash index
 * built the first time one is made. AccessibleObject draws a number from a shared counter on first
 * request, registers itself under it and deregisters on destruction, so FromNumber finds only
 * living objects.
 */
#include "platform/classlib/accessible.h"

#include <utility>

namespace classlib {

namespace {

struct ObjectNumbers {
  // last only grows, so numbers are not reused, and 0 stays free to mean that no number was drawn.
  std::uint32_t last = 0;
  std::unordered_map<std::uint32_t, AccessibleObject*> live;
};

ObjectNumbers& Numbers() {
  static ObjectNumbers numbers;
  return numbers;
}

}  // namespace

const char* AccRoleName(AccRole role) {
  switch (role) {
    case AccRole::Application: return "application";
    case AccRole::Window: return "frame";
    case AccRole::Grouping: return "panel";
    case AccRole::PushButton: return "push button";
    case AccRole::EditableText: return "entry";
    case AccRole::StaticText: return "label";
    case AccRole::Table: return "table";
    case AccRole::ColumnHeader: return "table column header";
    case AccRole::TableRow: return "table row";
    case AccRole::TableCell: return "table cell";
    case AccRole::StatusBar: return "status bar";
    case AccRole::PopupMenu: return "popup menu";
    case AccRole::MenuItem: return "menu item";
    case AccRole::Separator: return "separator";
    case AccRole::ToolTip: return "tool tip";
    case AccRole::ProgressBar: return "progress bar";
  }
  return "unknown";
}

int AccessibleTree::IndexOf(AccId id) const {
  // The index is built on the first lookup; with duplicate ids, emplace keeps the first element.
  if (byId_.empty()) {
    byId_.reserve(elements_.size());
    for (std::size_t i = 0; i < elements_.size(); ++i) byId_.emplace(elements_[i].id.Key(), int(i));
  }
  const auto it = byId_.find(id.Key());
  return it == byId_.end() ? -1 : it->second;
}

const AccessibleElement* AccessibleTree::Find(AccId id) const {
  const int index = IndexOf(id);
  return index < 0 ? nullptr : &At(index);
}

const AccessibleElement* AccessibleTree::Find(AccRole role, const std::string& name) const {
  for (const AccessibleElement& element : elements_)
    if (element.role == role && element.name == name) return &element;
  return nullptr;
}

const AccessibleElement* AccessibleTree::Child(const AccessibleElement& element, int index) const {
  if (index < 0 || index >= int(element.children.size())) return nullptr;
  return &At(element.children[std::size_t(index)]);
}

int AccessibleTree::IndexInParent(const AccessibleElement& element) const {
  if (element.parent < 0) return -1;
  const auto& siblings = At(element.parent).children;
  // The element's own index is found from its address, so element must belong to this tree.
  const int self = int(&element - elements_.data());
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == self) return int(i);
  return -1;
}

const AccessibleElement* AccessibleTree::TableCell(const AccessibleElement& table, int row, int column) const {
  if (row < -1 || row >= table.rowCount || column < 0 || column >= table.columnCount) return nullptr;
  // Row -1 means the header: column 3 gives part Header(3) = 4, while row 2, column 3 gives
  // Cell(2, 3) = (3 << 8) | 4 = 772. A part within range may still be absent from the tree, in
  // which case Find gives null.
  const AccId cell{table.id.object, row < 0 ? AccPart::Header(column) : AccPart::Cell(row, column)};
  return Find(cell);
}

// Index 0 holds the root from the start, which is what kRoot names.
AccessibleBuilder::AccessibleBuilder() { tree_.elements_.emplace_back(); }

int AccessibleBuilder::Add(int parent, AccessibleElement element) {
  const int index = int(tree_.elements_.size());
  element.parent = parent;
  // push_back may reallocate, so references obtained from At before Add no longer hold; that is
  // why the parent is reached by index afterwards.
  tree_.elements_.push_back(std::move(element));
  tree_.elements_[std::size_t(parent)].children.push_back(index);
  return index;
}

AccessibleObject::~AccessibleObject() {
  // Only objects that drew a number were registered, so only they are erased.
  if (number_ != 0) Numbers().live.erase(number_);
}

std::uint32_t AccessibleObject::AccessibleNumber() const {
  if (number_ == 0) {
    ObjectNumbers& numbers = Numbers();
    // The first number handed out is 1. Registration happens inside a const method, which is why
    // the field is mutable and a const_cast is needed.
    number_ = ++numbers.last;
    numbers.live.emplace(number_, const_cast<AccessibleObject*>(this));
  }
  return number_;
}

AccessibleObject* AccessibleObject::FromNumber(std::uint32_t number) {
  const auto& live = Numbers().live;
  const auto it = live.find(number);
  return it == live.end() ? nullptr : it->second;
}

std::size_t AccessibleObject::NumberedObjects() { return Numbers().live.size(); }

}  // namespace classlib
