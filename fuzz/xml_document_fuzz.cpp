// Feeds arbitrary bytes to the XML document, loaded whole and read as a stream, and walks what
// comes out the way the album and photo queries do. Bad input must end in XmlError, never in
// a crash, and both ways must agree: the same error, or the same children of the root with the
// same names, kinds and texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/xml_document.h"

namespace {

// One line per node: its kind, name and text (or the error text() raised).
void describe(const net::XmlNode& node, std::string& out) {
  out += std::to_string(static_cast<int>(node.nodeType())) + " " + node.nodeName() + " ";
  try {
    out += node.text();
  } catch (const net::XmlError& error) {
    out += std::string("!") + error.what();
  }
  out += "\n";
}

// A child of the root and, one level down, its own children: what the queries read.
void describeRootChild(const net::XmlNode& child, std::string& out) {
  describe(child, out);
  for (net::XmlNode field = child.childNodes().first(); field; field = field.nextSibling()) {
    out += "  ";
    describe(field, out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::string loaded;
  net::XmlDocument document;
  try {
    document.loadFromString(xml);
    std::vector<net::XmlNode> pending{document.documentElement()};
    while (!pending.empty()) {
      const net::XmlNode node = pending.back();
      pending.pop_back();
      describe(node, loaded);
      const auto children = node.childNodes();
      (void)children.count();
      for (net::XmlNode child = children.first(); child; child = child.nextSibling()) pending.push_back(child);
    }
    loaded.clear();
    for (net::XmlNode child = document.documentElement().childNodes().first(); child; child = child.nextSibling()) {
      describeRootChild(child, loaded);
    }
  } catch (const net::XmlError& error) {
    loaded = std::string("error ") + error.what();
  }

  std::string streamed;
  try {
    net::XmlDocument stream;
    stream.streamFromString(xml, [&](const net::XmlNode& child) {
      describeRootChild(child, streamed);
      return true;
    });
  } catch (const net::XmlError& error) {
    streamed = std::string("error ") + error.what();
  }
  if (streamed != loaded) std::abort();
  return 0;
}
