// The two entries the queries read out of the service's XML lists, and the walks that read
// them. An entry only carries one element's values into a table row.
#pragma once

#include <functional>
#include <string>

#include "platform/net/xml_document.h"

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

// Walks the children of root in document order; each child element named exactly "album"
// becomes an entry (its children "name", "desc", "id", "total" fill the fields, the last of a
// repeated one wins, others are skipped) handed to addRow before the next child is read. An
// element whose text cannot be read (net::XmlError) ends the walk there: the entries handed
// over so far stay handed over.
void ReadAlbumEntries(const net::XmlNode& root, const std::function<void(const geturl&)>& addRow);

// The same for "pic" children with "name", "desc", "url".
void ReadPhotoEntries(const net::XmlNode& root, const std::function<void(const abget&)>& addRow);

}  // namespace app
