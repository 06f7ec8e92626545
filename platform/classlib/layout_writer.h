// Writing components back as a stored layout (the text format of layout_reader.h): the root,
// then the components it owns in creation order, each nested inside its parent component.
// Every published property is written with its current value; references are written by
// name (nil when the component is not part of the layout). Events are not written: a handler
// does not know which method it was bound from. Components without a name are left out.
#pragma once

#include <string>
#include <string_view>

#include "platform/classlib/component.h"

namespace classlib {

std::string WriteLayout(const TComponent& root);

// A string value as the layout format writes it, quotes and escapes included.
std::string QuoteLayoutString(std::string_view text);

}  // namespace classlib
