/*
 * Reads album and photo list entries out of XML through one shape. An EntryKind names an entry's
 * element and maps child elements to string members. ReadEntry builds one entry from one node.
 * LoadEntries streams a document through ReadEntry and packs each entry's texts in field order
 * while reading. It hands the rebuilt entries to addRow only after the stream ends.
 */
#include "app/album_entries.h"

#include <array>
#include <exception>

#include "app/packed_texts.h"

namespace app {
namespace {

// The name an element goes by; other node kinds (comments, processing instructions, entity
// references) never match an element name, even when their own name is spelled the same.
std::string elementName(const net::XmlNode& node) {
  return node.nodeType() == net::XmlNodeType::Element ? node.nodeName() : std::string();
}

// What a list's entries are: the element that makes one, and each field with the child
// element whose text fills it.
template <typename Entry, std::size_t N>
struct EntryKind {
  const char* element;
  std::array<std::pair<const char*, std::string Entry::*>, N> fields;
};

// The field order here is the order LoadEntries packs and unpacks texts in, and the order
// AlbumListShape lists them: Name, Desc, Total, Id.
constexpr EntryKind<geturl, 4> kAlbum{
    "album", {{{"name", &geturl::Name}, {"desc", &geturl::Desc}, {"total", &geturl::Total}, {"id", &geturl::Id}}}};
constexpr EntryKind<abget, 3> kPhoto{"pic", {{{"name", &abget::Name}, {"desc", &abget::Desc}, {"url", &abget::Url}}}};

template <typename Entry, std::size_t N>
std::optional<Entry> ReadEntry(const EntryKind<Entry, N>& kind, const net::XmlNode& child) {
  if (elementName(child) != kind.element) return std::nullopt;
  Entry entry;
  // Each child is matched against every field name. A repeated field is overwritten, so the last
  // one wins, and unmatched children are skipped.
  for (net::XmlNode field = child.childNodes().first(); field; field = field.nextSibling()) {
    const std::string name = elementName(field);
    for (const auto& [fieldElement, member] : kind.fields) {
      if (name == fieldElement) {
        entry.*member = field.text();
        break;
      }
    }
  }
  return entry;
}

template <typename Entry, std::size_t N>
void LoadEntries(const EntryKind<Entry, N>& kind, TXMLDocument& document, const std::string& url,
                 const std::function<void()>& loaded, const std::function<void(Entry&)>& addRow) {
  PackedTexts texts;
  std::size_t count = 0;
  std::exception_ptr fieldError;
  // A net::XmlError from reading a field is kept and the callback answers false. count only grows
  // once an entry's texts are all added, so the failing album adds nothing. If StreamFromURL
  // itself throws, loaded is never called and no row is handed over.
  document.StreamFromURL(url, [&](const net::XmlNode& child) {
    try {
      const std::optional<Entry> entry = ReadEntry(kind, child);
      if (!entry) return true;
      for (const auto& field : kind.fields) texts.Add((*entry).*field.second);
      ++count;
      return true;
    } catch (const net::XmlError&) {
      fieldError = std::current_exception();
      return false;
    }
  });
  if (loaded) loaded();
  // Texts come back one per field in kind.fields order, so entries are rebuilt right only if Take
  // yields texts in the order Add received them.
  for (; count > 0; --count) {
    Entry entry;
    for (const auto& field : kind.fields) entry.*field.second = texts.Take();
    addRow(entry);
  }
  if (fieldError) std::rethrow_exception(fieldError);
}

}  // namespace

const net::RecordListShape& AlbumListShape() {
  // Built once, from kAlbum, so the shape's element and field names match what ReadAlbumEntry
  // reads.
  static const net::RecordListShape shape{kAlbum.element, {kAlbum.fields[0].first, kAlbum.fields[1].first,
                                                           kAlbum.fields[2].first, kAlbum.fields[3].first}};
  return shape;
}

std::optional<geturl> ReadAlbumEntry(const net::XmlNode& child) { return ReadEntry(kAlbum, child); }

std::optional<abget> ReadPhotoEntry(const net::XmlNode& child) { return ReadEntry(kPhoto, child); }

void LoadAlbumEntries(TXMLDocument& document, const std::string& url, const std::function<void(geturl&)>& addRow) {
  LoadEntries(kAlbum, document, url, {}, addRow);
}

void LoadPhotoEntries(TXMLDocument& document, const std::string& url, const std::function<void()>& loaded,
                      const std::function<void(abget&)>& addRow) {
  LoadEntries(kPhoto, document, url, loaded, addRow);
}

}  // namespace app
