/*
 * Keeps an ordered vector of lines and routes every change through Changed, which reports the
 * affected index range and fires OnChange. Index checks go through CheckIndex, which raises
 * EListError. Name=value lookups split each line at its first '=' and compare names with SameText.
 * SetText and Assign replace the whole vector through SetLines, so one change notice covers the
 * swap.
 */
#include "platform/classlib/string_list.h"

#include <algorithm>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/text_utils.h"

namespace classlib {

const ClassInfo& TStringList::ClassType() {
  // Registers the Strings property, so streaming reads and writes the whole line vector through
  // Lines and SetLines.
  static const ClassInfo info = ClassBuilder<TStringList>("TStringList", TPersistent::ClassType())
                                    .Strings("Strings", &TStringList::Lines, &TStringList::SetLines)
                                    .Build();
  return info;
}

void TStringList::CheckIndex(int index, bool allowEnd) const {
  // allowEnd lets Insert use Count() itself, the slot past the last line. With 3 lines, index 3
  // passes only when allowEnd is true.
  if (index < 0 || index > Count() || (index == Count() && !allowEnd)) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

void TStringList::Changed(int, int) {
  if (OnChange) OnChange(this);
}

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index);
  return lines_[std::size_t(index)];
}

void TStringList::SetStrings(int index, std::string text) {
  CheckIndex(index);
  lines_[std::size_t(index)] = std::move(text);
  Changed(index, index + 1);
}

void TStringList::SetLines(std::vector<std::string> lines) {
  const int before = Count();
  lines_ = std::move(lines);
  // The range spans the larger of the old and new counts, so replacing 5 lines with 2 reports [0,
  // 5).
  Changed(0, std::max(before, Count()));
}

int TStringList::Add(std::string text) {
  lines_.push_back(std::move(text));
  Changed(Count() - 1, Count());
  return Count() - 1;
}

void TStringList::Insert(int index, std::string text) {
  CheckIndex(index, true);
  lines_.insert(lines_.begin() + index, std::move(text));
  // Every line from index on shifted down one, so the range runs to the new end.
  Changed(index, Count());
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  lines_.erase(lines_.begin() + index);
  // Count() is already one less here, so Count() + 1 reaches the old last slot. Deleting index 1
  // of 4 lines reports [1, 4).
  Changed(index, Count() + 1);
}

void TStringList::Clear() {
  // An empty list returns without firing OnChange.
  if (lines_.empty()) return;
  const int before = Count();
  lines_.clear();
  Changed(0, before);
}

void TStringList::Move(int from, int to) {
  CheckIndex(from);
  // to must name an existing line, so moving a line to the end uses Count() - 1.
  CheckIndex(to);
  std::string line = std::move(lines_[std::size_t(from)]);
  lines_.erase(lines_.begin() + from);
  // After the erase, inserting at to leaves the line exactly at index to. Moving 0 to 2 in a, b, c
  // gives b, c, a.
  lines_.insert(lines_.begin() + to, std::move(line));
  Changed(std::min(from, to), std::max(from, to) + 1);
}

int TStringList::IndexOf(std::string_view text) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameText(lines_[std::size_t(i)], text)) return i;
  }
  return -1;
}

std::string TStringList::Names(int index) const {
  const std::string& line = Strings(index);
  std::size_t eq = line.find('=');
  // A line without '=' has an empty name, and IndexOfName never matches such lines.
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
  const std::string& line = Strings(index);
  std::size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& line = lines_[std::size_t(i)];
    std::size_t eq = line.find('=');
    if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), name)) return i;
  }
  return -1;
}

std::string TStringList::Values(std::string_view name) const {
  int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
  int index = IndexOfName(name);
  // The whole line is rebuilt, so the stored name takes the case given here.
  std::string line = std::string(name) + "=" + std::string(value);
  if (index < 0) {
    Add(std::move(line));
  } else {
    SetStrings(index, std::move(line));
  }
}

std::string TStringList::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TStringList::SetText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // A CR directly followed by LF counts as one break. LF then CR counts as two breaks, giving
      // an empty line between them.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Only a trailing piece without a break is added, so "a\r\n" gives one line and an empty text
  // gives none.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  SetLines(std::move(lines));
}

std::string TStringList::CommaText() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += ',';
    const std::string& line = lines_[i];
    // Empty lines are quoted as well, as a pair of quotes, so the empty entry is kept.
    if (line.find_first_of(", \"") == std::string::npos && !line.empty()) {
      text += line;
      continue;
    }
    text += '"';
    for (char c : line) {
      // A quote inside a line is doubled: a"b becomes "a""b".
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}

void TStringList::Assign(const TPersistent& source) {
  if (auto* other = dynamic_cast<const TStringList*>(&source)) {
    SetLines(other->lines_);
    return;
  }
  // Any source that is not a TStringList goes to the base Assign.
  TPersistent::Assign(source);
}

}  // namespace classlib
