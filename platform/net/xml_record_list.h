// A list document read for its records alone, without its tree: each child element of the
// root with the record's name is one record, and its fields are the texts of its child
// elements with the fields' names, read by the rules of XmlNode::text() (a field missing is
// empty, the last of a repeated one wins, other children are skipped; names are compared
// exactly, with their prefix). The document is read by the same parser, with the same rules
// and errors, as XmlDocument reads it, so a list gives the records and the errors that
// walking its loaded document would give; it only never holds more than the document's bytes
// and the records' texts.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_client.h"

namespace net {

struct RecordListShape {
  std::string_view record;
  std::vector<std::string_view> fields;
};

// Told each record's field texts, in the order of the shape's fields.
using RecordVisitor = std::function<void(std::span<const std::string_view> fields)>;

// Reads the list in xml. Once the whole document has been read and found well-formed, visit is
// told every record in document order; a record with a field whose text cannot be read ends
// the list there: the records before it are told, then XmlError(kNotSingleTextNodeMessage) is
// thrown. A document that cannot be read throws XmlParseError before any record is told.
void readRecordList(std::string_view xml, const RecordListShape& shape, const RecordVisitor& visit,
                    const std::string& baseName = "document.xml");
// The same for the document at url, fetched as XmlDocument::loadFromUrl fetches it.
void readRecordListFromUrl(const std::string& url, HttpClient& client, const RecordListShape& shape,
                           const RecordVisitor& visit);

}  // namespace net
