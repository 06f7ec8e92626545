// The two entries the queries read out of the service's XML lists, and the reading that turns
// a list into table rows. An entry only carries one element's values into a row.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/xml_document_component.h"
#include "platform/net/xml_document.h"
#include "platform/net/xml_record_list.h"

namespace app {

// One `album` element of an album list.
struct geturl {
  std::string Name;
  std::string Desc;
  std::string Total;  // as the service writes it; never parsed
  std::string Id;
};

// One `pic` element of a photo list.
struct abget {
  std::string Name;
  std::string Desc;
  std::string Url;
};

// The entry of one child of a list's root element: a child element named exactly "album"
// gives one (its children "name", "desc", "id", "total" fill the fields, the last of a
// repeated one wins, others are skipped); any other child gives none. Throws net::XmlError
// for a field whose text cannot be read.
std::optional<geturl> ReadAlbumEntry(const net::XmlNode& child);
// The same for a "pic" child with "name", "desc", "url".
std::optional<abget> ReadPhotoEntry(const net::XmlNode& child);

// The album list as net::readRecordList reads it, without the document's tree: the fields of
// an album in the order Name, Desc, Total, Id, by the rules ReadAlbumEntry reads them.
const net::RecordListShape& AlbumListShape();

// Loads the album list at url through document and hands one entry per album to addRow, in
// document order, once the whole document has been read and found well-formed: a document
// that fails to load throws its XmlParseError before any entry is handed over. A field whose
// text cannot be read ends the list there: the entries before that album are handed over,
// then its net::XmlError is thrown. The document's tree is never held whole, and the entries
// wait in packed form (each released as it is handed over), so that a list of any size takes
// little more memory than its texts on the way into the table.
void LoadAlbumEntries(TXMLDocument& document, const std::string& url, const std::function<void(geturl&)>& addRow);
// The same for the "pic" entries of a photo list; loaded is told once the document has been
// read and found well-formed, before the first entry is handed over.
void LoadPhotoEntries(TXMLDocument& document, const std::string& url, const std::function<void()>& loaded,
                      const std::function<void(abget&)>& addRow);

}  // namespace app
