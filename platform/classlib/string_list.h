// TStringList: an ordered list of text lines with name=value access, the form in which the
// class library keeps lines of text (resource strings, a list row's sub-items, description
// files).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/persistent.h"

namespace classlib {

class TStringList : public TPersistent {
 public:
  TStringList() = default;
  explicit TStringList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  int Count() const { return int(lines_.size()); }
  const std::string& Strings(int index) const;  // EListError when out of range
  void SetStrings(int index, std::string text);
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines);

  int Add(std::string text);
  void Insert(int index, std::string text);
  void Delete(int index);
  void Clear();
  void Move(int from, int to);
  // The first line equal to text without regard to ASCII case, or -1.
  int IndexOf(std::string_view text) const;

  // name=value lines: the name is the text before the first "=", matched without regard to
  // ASCII case; the value is everything after that first "=".
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  int IndexOfName(std::string_view name) const;
  std::string Values(std::string_view name) const;  // empty when there is no such line
  void SetValue(std::string_view name, std::string_view value);

  // The lines joined, each followed by CR LF. Setting splits at CR LF, lone CR or lone LF;
  // a final line break does not make an empty last line.
  std::string Text() const;
  void SetText(std::string_view text);
  // The lines joined by commas, quoting lines that hold a comma, blank or quote.
  std::string CommaText() const;

  void Assign(const TPersistent& source) override;

  TNotifyEvent OnChange;

 protected:
  // Lines [first, end) changed; end reaches past the last line the change moved, so that a
  // list that shrank names the lines it no longer has. Calls OnChange.
  virtual void Changed(int first, int end);

 private:
  void CheckIndex(int index, bool allowEnd = false) const;
  std::vector<std::string> lines_;
};

}  // namespace classlib
