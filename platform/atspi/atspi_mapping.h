// How the accessibility model's roles and states read in AT-SPI2: role numbers, state bits,
// and the interfaces an element offers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/classlib/accessible.h"

namespace atspi {

// AtspiRole numbers.
std::uint32_t RoleNumber(classlib::AccRole role);
// The AtspiStateType set as the two 32-bit words GetState answers.
std::array<std::uint32_t, 2> StateWords(const classlib::AccessibleElement& element);

inline constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
inline constexpr const char* kApplication = "org.a11y.atspi.Application";
inline constexpr const char* kComponent = "org.a11y.atspi.Component";
inline constexpr const char* kAction = "org.a11y.atspi.Action";
inline constexpr const char* kText = "org.a11y.atspi.Text";
inline constexpr const char* kEditableText = "org.a11y.atspi.EditableText";
inline constexpr const char* kSelection = "org.a11y.atspi.Selection";
inline constexpr const char* kTable = "org.a11y.atspi.Table";
inline constexpr const char* kValue = "org.a11y.atspi.Value";

// The interfaces an element offers: every element is Accessible; the root is the Application,
// the rest Components; an element with a default action offers Action, text offers Text (an
// edit box also EditableText), tables Table and Selection, menus Selection, an element with a
// numeric value (a progress bar) Value.
std::vector<const char*> Interfaces(const classlib::AccessibleElement& element, bool root);
bool Offers(const classlib::AccessibleElement& element, bool root, const std::string& interface);

// The text the Text interface reads: an edit box's value, a label's name.
const std::string& TextOf(const classlib::AccessibleElement& element);

}  // namespace atspi
