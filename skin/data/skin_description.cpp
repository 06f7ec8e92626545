/*
 * Parses INI-style skin description text into an ordered list of sections, each an ordered list of
 * entries, and writes it back as text. ForEachLine cuts the text into lines and AddLine sorts each
 * into a section header, a key=value entry or a bare line, carrying the current section through a
 * pointer it is handed. AddSection and AddEntry append and register each name in a FirstNameIndex,
 * which maps a name in any ASCII case to the position of its first occurrence. FindSection,
 * FindValue, ReadString and WriteString all look up through those indexes, while ToText walks the
 * stored vectors, duplicates included.
 */
#include "skin/data/skin_description.h"

#include <algorithm>

namespace skin {

namespace {

// Accepts only plain digit strings with no leading zero other than "0" itself: "7" and "10" pass,
// while "07", "+1" and "" fail. The limit of 18 digits keeps std::stoll below its overflow range.
bool IsCanonicalDecimal(std::string_view key) {
  if (key.empty() || key.size() > 18) return false;
  if (key.size() > 1 && key[0] == '0') return false;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Only A to Z are folded, so bytes outside ASCII compare as they stand.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

std::size_t CaseInsensitiveHash::operator()(std::string_view text) const noexcept {
  // FNV-1a over the lowercased bytes, so names that differ only in ASCII case get equal hashes.
  std::size_t hash = 1469598103934665603ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ull;
  return hash;
}

bool CaseInsensitiveEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  // Lowercasing keeps the length, so unequal sizes can be rejected before comparing bytes.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// Picks the smallest power of two, at least 8, that is twice the name count. For 16 names that is
// 32 slots. The table only ever grows here.
void FirstNameIndex::Reserve(std::size_t names) {
  std::size_t wanted = 8;
  while (wanted < 2 * names) wanted *= 2;
  if (wanted > slots_.size()) Rehash(wanted);
}

// slotCount must be a power of two because the probe wraps with a mask. Slots are placed again by
// their stored hash, so no name is read and positions are kept.
void FirstNameIndex::Rehash(std::size_t slotCount) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(slotCount, Slot{});
  const std::size_t mask = slotCount - 1;
  for (const Slot& slot : old) {
    if (slot.positionPlusOne == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].positionPlusOne != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

// Linear probing from hash & mask ends at a free slot, and one always exists because the table is
// kept at most half full. The stored hash is compared before nameAt is called, to spare string
// comparisons.
template <class NameAt>
std::size_t FirstNameIndex::Find(std::string_view name, const NameAt& nameAt) const {
  if (slots_.empty()) return kNotFound;
  const std::size_t hash = CaseInsensitiveHash{}(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; slots_[i].positionPlusOne != 0; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash == hash && CaseInsensitiveEqual{}(nameAt(slot.positionPlusOne - 1), name)) {
      return slot.positionPlusOne - 1;
    }
  }
  return kNotFound;
}

template <class NameAt>
bool FirstNameIndex::Add(std::string_view name, std::size_t position, const NameAt& nameAt) {
  // Grows before inserting so that it stays at most half full. With 8 slots and 4 names, the fifth
  // makes 2*5 = 10 > 8 and the table becomes 16. An empty table starts at 8.
  if (2 * (count_ + 1) > slots_.size()) Rehash(slots_.empty() ? 8 : 2 * slots_.size());
  const std::size_t hash = CaseInsensitiveHash{}(name);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  for (; slots_[i].positionPlusOne != 0; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    // A name already present returns false and keeps the earlier position: this is how the first
    // occurrence wins.
    if (slot.hash == hash && CaseInsensitiveEqual{}(nameAt(slot.positionPlusOne - 1), name)) return false;
  }
  slots_[i] = Slot{hash, position + 1};
  ++count_;
  return true;
}

namespace {

// Calls take(line) for each line of text: lines end at CR LF, lone CR or lone LF, and the text
// ends at its first NUL byte.
template <class Take>
void ForEachLine(std::string_view text, Take take) {
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      take(text.substr(start));
      return;
    }
    take(text.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one break. "a\r\n\r\nb" yields "a", "" and "b", and a break
    // at the very end adds no empty last line.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

}  // namespace

std::vector<std::string> TbsSkinDescription::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// Bytes are compared as unsigned, so bytes from 0x80 upward, such as UTF-8, are never trimmed.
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

// The index holds positions into sections_, so both must be emptied together.
void TbsSkinDescription::Clear() {
  sections_.clear();
  firstSection_.Clear();
}

void TbsSkinDescription::LoadFromText(std::string_view text) {
  Clear();
  // This sets capacity only: a guess of one section per 256 bytes, plus four.
  sections_.reserve(text.size() / 256 + 4);
  // Lines before the first section header find no current section and are dropped.
  Section* current = nullptr;
  ForEachLine(text, [&](std::string_view line) { AddLine(line, current); });
}

void TbsSkinDescription::LoadFromLines(const std::vector<std::string>& lines) {
  Clear();
  Section* current = nullptr;
  for (const std::string& line : lines) AddLine(line, current);
}

void TbsSkinDescription::AddLine(std::string_view raw, Section*& current) {
  std::string_view line = Trim(raw);
  // Blank lines and lines starting with ';' are dropped here, so ToText cannot reproduce them.
  if (line.empty() || line.front() == ';') return;
  if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
    current = &AddSection(Trim(line.substr(1, line.size() - 2)));
    return;
  }
  if (current == nullptr) return;
  Entry entry;
  // The split is at the first '=' only, so "a=b=c" gives key "a" and value "b=c".
  if (auto eq = line.find('='); eq != std::string_view::npos) {
    entry.hasEquals = true;
    entry.key = std::string(Trim(line.substr(0, eq)));
    entry.value = std::string(Trim(line.substr(eq + 1)));
  } else {
    // A line without '=' is kept whole, so ToText can write it back, but it is never indexed.
    entry.line = std::string(line);
  }
  AddEntry(*current, std::move(entry));
}

// The index records positions rather than pointers, so it stays right when emplace_back moves
// sections_. A Section pointer or reference taken earlier does not survive that move.
TbsSkinDescription::Section& TbsSkinDescription::AddSection(std::string_view name) {
  // Every [name] line makes a section; lookups see only the first of equal names.
  Section& section = sections_.emplace_back();
  section.name = std::string(name);
  section.entries.reserve(16);
  section.firstEntry.Reserve(16);
  // For a name already present, Add declines, but the new section still goes into sections_.
  // ToText writes it, yet no lookup reaches it.
  firstSection_.Add(section.name, sections_.size() - 1,
                    [this](std::size_t i) -> std::string_view { return sections_[i].name; });
  return section;
}

void TbsSkinDescription::AddEntry(Section& section, Entry entry) {
  if (entry.hasEquals) {
    const auto& entries = section.entries;
    // The position given is entries.size() before push_back, which is the index the entry is about
    // to take.
    bool first = section.firstEntry.Add(entry.key, entries.size(),
                                        [&entries](std::size_t i) -> std::string_view { return entries[i].key; });
    // Only the first occurrence of a key counts. Keys "0", "1" and "10" give 10, while "010" is
    // ignored.
    if (first && IsCanonicalDecimal(entry.key)) {
      section.highestNumberedKey = std::max(section.highestNumberedKey, std::stoll(entry.key));
    }
  }
  section.entries.push_back(std::move(entry));
}

namespace {

std::size_t FindEntry(const TbsSkinDescription::Section& section, std::string_view key) {
  const auto& entries = section.entries;
  return section.firstEntry.Find(key, [&entries](std::size_t i) -> std::string_view { return entries[i].key; });
}

}  // namespace

const TbsSkinDescription::Section* TbsSkinDescription::FindSection(std::string_view section) const {
  std::size_t i = firstSection_.Find(section, [this](std::size_t j) -> std::string_view { return sections_[j].name; });
  return i == FirstNameIndex::kNotFound ? nullptr : &sections_[i];
}

// This is the writable twin of FindSection, used by WriteString.
TbsSkinDescription::Section* TbsSkinDescription::FindSectionForWrite(std::string_view section) {
  std::size_t i = firstSection_.Find(section, [this](std::size_t j) -> std::string_view { return sections_[j].name; });
  return i == FirstNameIndex::kNotFound ? nullptr : &sections_[i];
}

const std::string* TbsSkinDescription::FindValue(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return nullptr;
  std::size_t i = FindEntry(*found, key);
  return i == FirstNameIndex::kNotFound ? nullptr : &found->entries[i].value;
}

std::string TbsSkinDescription::ReadString(std::string_view section, std::string_view key,
                                           std::string_view fallback) const {
  const std::string* value = FindValue(section, key);
  return value != nullptr ? *value : std::string(fallback);
}

// Key and value are trimmed as the parser trims them, while the section name is used as given.
void TbsSkinDescription::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section* target = FindSectionForWrite(section);
  if (target == nullptr) target = &AddSection(section);
  std::string trimmedKey(Trim(key));
  std::string trimmedValue(Trim(value));
  // Only the first entry with that key changes, and later duplicates keep their values.
  if (std::size_t i = FindEntry(*target, trimmedKey); i != FirstNameIndex::kNotFound) {
    Entry& entry = target->entries[i];
    entry.value = trimmedValue;
    return;
  }
  Entry entry;
  entry.key = trimmedKey;
  entry.value = trimmedValue;
  entry.hasEquals = true;
  // AddEntry indexes the key and updates highestNumberedKey.
  AddEntry(*target, std::move(entry));
}

std::string TbsSkinDescription::ToText() const {
  std::string text;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    // Puts a blank line between sections.
    if (i > 0) text += "\r\n";
    text += "[" + sections_[i].name + "]\r\n";
    for (const Entry& entry : sections_[i].entries) {
      text += entry.hasEquals ? entry.key + "=" + entry.value : entry.line;
      text += "\r\n";
    }
  }
  return text;
}

}  // namespace skin
