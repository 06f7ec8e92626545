/*
 * Translates one accessibility-model element into what AT-SPI2 asks for: a role number, a two-word
 * state set and the list of interface names. Offers searches that list to decide whether a call's
 * interface applies. TextOf picks the string the Text interface reads.
 */
#include "platform/atspi/atspi_mapping.h"

#include <algorithm>

namespace atspi {

using classlib::AccRole;

namespace {

// AtspiStateType numbers.
enum State : unsigned {
  // These values are bit positions in the 64-bit state set, not masks.
  kActive = 1,
  kChecked = 4,
  kEditable = 7,
  kEnabled = 8,
  kFocusable = 11,
  kFocused = 12,
  kPressed = 20,
  kSelectable = 22,
  kSelected = 23,
  kSensitive = 24,
  kShowing = 25,
  kSingleLine = 26,
  kVisible = 30,
  kIsDefault = 39,
  kCheckable = 41,
  kReadOnly = 43,
};

}  // namespace

std::uint32_t RoleNumber(AccRole role) {
  switch (role) {
    case AccRole::Application: return 75;
    case AccRole::Window: return 23;  // frame
    case AccRole::Grouping: return 39;  // panel
    case AccRole::PushButton: return 43;
    case AccRole::EditableText: return 79;  // entry
    case AccRole::StaticText: return 29;  // label
    case AccRole::Table: return 55;
    case AccRole::ColumnHeader: return 57;  // table column header
    case AccRole::TableRow: return 90;
    case AccRole::TableCell: return 56;
    case AccRole::StatusBar: return 54;
    case AccRole::PopupMenu: return 41;
    case AccRole::MenuItem: return 35;
    case AccRole::Separator: return 50;
    case AccRole::ToolTip: return 64;
    case AccRole::ProgressBar: return 42;
  }
  return 67;  // unknown
}

std::array<std::uint32_t, 2> StateWords(const classlib::AccessibleElement& element) {
  std::array<std::uint32_t, 2> words{};
  // Each state goes into word state/32 at bit state%32. kIsDefault 39 lands in words[1] bit 7, and
  // kFocused 12 in words[0] bit 12.
  const auto set = [&words](unsigned state) { words[state / 32] |= 1u << (state % 32); };
  if (!element.Has(classlib::asDisabled)) {
    set(kEnabled);
    set(kSensitive);
  }
  if (!element.Has(classlib::asInvisible)) {
    set(kVisible);
    // Showing needs both visible and on screen; an invisible element reports neither.
    if (!element.Has(classlib::asOffscreen)) set(kShowing);
  }
  if (element.Has(classlib::asFocusable)) set(kFocusable);
  if (element.Has(classlib::asFocused)) set(kFocused);
  if (element.Has(classlib::asSelectable)) set(kSelectable);
  if (element.Has(classlib::asSelected)) set(kSelected);
  if (element.Has(classlib::asPressed)) set(kPressed);
  // Checkable is reported only together with checked, so an unchecked box reports neither.
  if (element.Has(classlib::asChecked)) {
    set(kCheckable);
    set(kChecked);
  }
  if (element.Has(classlib::asDefault)) set(kIsDefault);
  if (element.Has(classlib::asActive)) set(kActive);
  // Every edit box is single-line, and it is either read-only or editable, never both.
  if (element.role == AccRole::EditableText) {
    set(kSingleLine);
    if (element.Has(classlib::asReadOnly)) {
      set(kReadOnly);
    } else {
      set(kEditable);
    }
  } else if (element.Has(classlib::asReadOnly)) {
    set(kReadOnly);
  }
  return words;
}

std::vector<const char*> Interfaces(const classlib::AccessibleElement& element, bool root) {
  std::vector<const char*> list{kAccessible};
  // The root offers Accessible and Application only, with no Component.
  if (root) {
    list.push_back(kApplication);
    return list;
  }
  list.push_back(kComponent);
  if (!element.action.empty()) list.push_back(kAction);
  if (element.role == AccRole::EditableText || element.role == AccRole::StaticText) list.push_back(kText);
  if (element.role == AccRole::EditableText) list.push_back(kEditableText);
  if (element.role == AccRole::Table) list.push_back(kTable);
  if (element.role == AccRole::Table || element.role == AccRole::PopupMenu) list.push_back(kSelection);
  if (element.number) list.push_back(kValue);
  return list;
}

bool Offers(const classlib::AccessibleElement& element, bool root, const std::string& interface) {
  // The list is rebuilt on each call and compared by string content, not by pointer.
  const auto list = Interfaces(element, root);
  return std::any_of(list.begin(), list.end(), [&](const char* name) { return interface == name; });
}

// Returns a reference into element, so element must outlive any use of the result.
const std::string& TextOf(const classlib::AccessibleElement& element) {
  return element.role == AccRole::EditableText ? element.value : element.name;
}

}  // namespace atspi
