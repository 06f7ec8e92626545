#include "skin/data/skin_description.h"

#include <algorithm>

namespace skin {

namespace {

bool IsCanonicalDecimal(std::string_view key) {
  if (key.empty() || key.size() > 18) return false;
  if (key.size() > 1 && key[0] == '0') return false;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> TbsSkinDescription::SplitLines(std::string_view text) {
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      ++i;
      if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string_view TbsSkinDescription::Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

std::string TbsSkinDescription::Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

void TbsSkinDescription::Clear() {
  sections_.clear();
  firstSection_.clear();
}

void TbsSkinDescription::LoadFromText(std::string_view text) { LoadFromLines(SplitLines(text)); }

void TbsSkinDescription::LoadFromLines(const std::vector<std::string>& lines) {
  Clear();
  Section* current = nullptr;
  for (const std::string& raw : lines) {
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      current = &AddSection(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    if (current == nullptr) continue;
    Entry entry;
    entry.line = std::string(line);
    if (auto eq = line.find('='); eq != std::string_view::npos) {
      entry.hasEquals = true;
      entry.key = std::string(Trim(line.substr(0, eq)));
      entry.value = std::string(Trim(line.substr(eq + 1)));
    }
    AddEntry(*current, std::move(entry));
  }
}

TbsSkinDescription::Section& TbsSkinDescription::AddSection(std::string_view name) {
  // Every [name] line makes a section; lookups see only the first of equal names.
  firstSection_.try_emplace(Lower(name), sections_.size());
  Section& section = sections_.emplace_back();
  section.name = std::string(name);
  return section;
}

void TbsSkinDescription::AddEntry(Section& section, Entry entry) {
  if (entry.hasEquals) {
    bool first = section.firstEntry.try_emplace(Lower(entry.key), section.entries.size()).second;
    if (first && IsCanonicalDecimal(entry.key)) {
      section.highestNumberedKey = std::max(section.highestNumberedKey, std::stoll(entry.key));
    }
  }
  section.entries.push_back(std::move(entry));
}

const TbsSkinDescription::Section* TbsSkinDescription::FindSection(std::string_view section) const {
  auto it = firstSection_.find(Lower(section));
  return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

TbsSkinDescription::Section* TbsSkinDescription::FindSectionForWrite(std::string_view section) {
  auto it = firstSection_.find(Lower(section));
  return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

const std::string* TbsSkinDescription::FindValue(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return nullptr;
  auto it = found->firstEntry.find(Lower(key));
  return it == found->firstEntry.end() ? nullptr : &found->entries[it->second].value;
}

std::string TbsSkinDescription::ReadString(std::string_view section, std::string_view key,
                                           std::string_view fallback) const {
  const std::string* value = FindValue(section, key);
  return value != nullptr ? *value : std::string(fallback);
}

void TbsSkinDescription::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section* target = FindSectionForWrite(section);
  if (target == nullptr) target = &AddSection(section);
  std::string trimmedKey(Trim(key));
  std::string trimmedValue(Trim(value));
  auto it = target->firstEntry.find(Lower(trimmedKey));
  if (it != target->firstEntry.end()) {
    Entry& entry = target->entries[it->second];
    entry.value = trimmedValue;
    entry.line = entry.key + "=" + trimmedValue;
    return;
  }
  Entry entry;
  entry.key = trimmedKey;
  entry.value = trimmedValue;
  entry.hasEquals = true;
  entry.line = trimmedKey + "=" + trimmedValue;
  AddEntry(*target, std::move(entry));
}

std::string TbsSkinDescription::ToText() const {
  std::string text;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += "[" + sections_[i].name + "]\r\n";
    for (const Entry& entry : sections_[i].entries) text += entry.line + "\r\n";
  }
  return text;
}

}  // namespace skin
