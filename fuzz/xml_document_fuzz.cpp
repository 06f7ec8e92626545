// Feeds arbitrary bytes to the XML document loader and walks whatever tree comes out the way
// the album and photo queries do. Bad input must end in XmlError, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/net/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  net::XmlDocument document;
  try {
    document.loadFromString(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const net::XmlError&) {
    return 0;
  }
  std::vector<net::XmlNode> pending{document.documentElement()};
  while (!pending.empty()) {
    const net::XmlNode node = pending.back();
    pending.pop_back();
    (void)node.nodeName();
    (void)node.nodeType();
    try {
      (void)node.text();
    } catch (const net::XmlError&) {
    }
    const auto children = node.childNodes();
    (void)children.count();
    for (net::XmlNode child = children.first(); child; child = child.nextSibling()) pending.push_back(child);
  }
  return 0;
}
