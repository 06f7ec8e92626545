// The stored-layout text parsed into a tree, before any component is created (the format is
// described in layout_reader.h). Parsing checks only the syntax; names are checked when the
// tree is applied to components.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/layout_error.h"

namespace classlib {

struct LayoutWord {
  std::string text;
  SourcePos pos;
};

struct LayoutProperty;

struct LayoutItem {
  SourcePos pos;
  std::vector<LayoutProperty> properties;
};

struct LayoutValue {
  enum class Type { String, Integer, Identifier, Set, Binary, StringList, Collection };
  Type type = Type::Integer;
  SourcePos pos;
  std::string text;                  // String, Identifier
  std::int64_t integer = 0;          // Integer
  std::vector<LayoutWord> words;     // Set
  std::vector<std::uint8_t> bytes;   // Binary
  std::vector<std::string> strings;  // StringList
  std::vector<LayoutItem> items;     // Collection
};

struct LayoutProperty {
  std::vector<LayoutWord> path;  // Font.Name: {"Font", "Name"}
  LayoutValue value;
};

struct LayoutObject {
  LayoutWord name;
  LayoutWord className;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutObject> children;
};

struct LayoutLimits {
  int maxDepth = 64;             // nested objects and collections
  std::size_t maxObjects = 100000;
  std::size_t maxPathLength = 8;  // A.B.C...
};

// Parses one layout (one top-level object and nothing after it). Raises ELayoutError.
LayoutObject ParseLayout(std::string_view text, const std::string& source, const LayoutLimits& limits = {});

}  // namespace classlib
