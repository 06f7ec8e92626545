// The skin description held in memory: an INI-style text of [sections] with key=value entries.
// Lines end at CR LF, a lone CR or a lone LF, and the text ends at a NUL byte. Each line is
// trimmed of blanks and control characters; empty lines and lines starting with ";" are skipped.
// Section names and keys match without regard to ASCII letter case, and when a section or a key
// occurs twice the first occurrence wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skin {

// Hashing and comparing names without regard to ASCII letter case, for lookups by string_view.
struct CaseInsensitiveHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept;
};
struct CaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};
template <class Value>
using CaseInsensitiveMap = std::unordered_map<std::string, Value, CaseInsensitiveHash, CaseInsensitiveEqual>;

// An open-addressing table from names (any letter case) to the position of the first item that
// bears them. The names stay with their items and are reached through a NameAt(position)
// callable, so adding a name allocates nothing of its own.
class FirstNameIndex {
 public:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
  void Clear() {
    slots_.clear();
    count_ = 0;
  }
  void Reserve(std::size_t names);
  template <class NameAt>
  std::size_t Find(std::string_view name, const NameAt& nameAt) const;
  // Records position for name unless the name is present already; true when recorded.
  template <class NameAt>
  bool Add(std::string_view name, std::size_t position, const NameAt& nameAt);

 private:
  struct Slot {
    std::size_t hash = 0;
    std::size_t positionPlusOne = 0;  // 0: free
  };
  void Rehash(std::size_t slotCount);
  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::size_t count_ = 0;
};

class TbsSkinDescription {
 public:
  struct Entry {
    std::string key;    // trimmed text before the first "=" (empty without "=")
    std::string value;  // trimmed text after the first "="
    bool hasEquals = false;
    std::string line;   // the trimmed line as it stood, for a line without "="
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    // Key (any case) -> index of its first entry.
    FirstNameIndex firstEntry;
    // The highest canonical decimal key ("0", "1", ... without padding) present, or -1.
    long long highestNumberedKey = -1;
  };

  TbsSkinDescription() = default;
  explicit TbsSkinDescription(std::string_view text) { LoadFromText(text); }

  // Splits text into lines at CR LF, lone CR and lone LF; the text ends at the first NUL byte.
  static std::vector<std::string> SplitLines(std::string_view text);
  // Trims leading and trailing blanks and control characters (bytes up to 0x20).
  static std::string_view Trim(std::string_view text);
  static std::string Lower(std::string_view text);

  void Clear();
  void LoadFromText(std::string_view text);
  void LoadFromLines(const std::vector<std::string>& lines);

  bool SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }
  const Section* FindSection(std::string_view section) const;
  // The value of the first entry of section with that key, or nothing when either is missing.
  const std::string* FindValue(std::string_view section, std::string_view key) const;
  // The value as it stands; the fallback only when the key is missing (an empty value stays empty).
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;

  // Sets the first entry of key in section (creating the section and entry at the end if needed).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  const std::vector<Section>& Sections() const { return sections_; }
  // Every section and entry as text lines, each ending with CR LF, a blank line between sections.
  std::string ToText() const;

 private:
  void AddLine(std::string_view raw, Section*& current);
  Section& AddSection(std::string_view name);
  static void AddEntry(Section& section, Entry entry);
  Section* FindSectionForWrite(std::string_view section);

  std::vector<Section> sections_;
  // Section name (any case) -> index of its first section.
  FirstNameIndex firstSection_;
};

}  // namespace skin
