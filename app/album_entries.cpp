#include "app/album_entries.h"

namespace app {
namespace {

// The name an element goes by; other node kinds (comments, processing instructions, entity
// references) never match an element name, even when their own name is spelled the same.
std::string elementName(const net::XmlNode& node) {
  return node.nodeType() == net::XmlNodeType::Element ? node.nodeName() : std::string();
}

}  // namespace

void ReadAlbumEntries(const net::XmlNode& root, const std::function<void(const geturl&)>& addRow) {
  for (net::XmlNode child = root.childNodes().first(); child; child = child.nextSibling()) {
    if (elementName(child) != "album") continue;
    geturl entry;
    for (net::XmlNode field = child.childNodes().first(); field; field = field.nextSibling()) {
      const std::string name = elementName(field);
      if (name == "name") {
        entry.Name = field.text();
      } else if (name == "desc") {
        entry.Desc = field.text();
      } else if (name == "id") {
        entry.Id = field.text();
      } else if (name == "total") {
        entry.Total = field.text();
      }
    }
    addRow(entry);
  }
}

void ReadPhotoEntries(const net::XmlNode& root, const std::function<void(const abget&)>& addRow) {
  for (net::XmlNode child = root.childNodes().first(); child; child = child.nextSibling()) {
    if (elementName(child) != "pic") continue;
    abget entry;
    for (net::XmlNode field = child.childNodes().first(); field; field = field.nextSibling()) {
      const std::string name = elementName(field);
      if (name == "name") {
        entry.Name = field.text();
      } else if (name == "desc") {
        entry.Desc = field.text();
      } else if (name == "url") {
        entry.Url = field.text();
      }
    }
    addRow(entry);
  }
}

}  // namespace app
