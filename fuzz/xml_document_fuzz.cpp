// Feeds arbitrary bytes to the XML document, loaded whole and read as a stream, and walks what
// comes out the way the album and photo queries do. Bad input must end in XmlError, never in
// a crash, and both ways must agree: the same error, or the same children of the root with the
// same names, kinds and texts. Read by its records alone (net::readRecordList, the command
// line's album list), it must give the rows and the error the streamed reading gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/xml_document.h"
#include "platform/net/xml_record_list.h"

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

const net::RecordListShape kAlbums{"album", {"name", "desc", "total", "id"}};

// The album rows of the streamed reading, as the album query reads them, then the error.
std::string streamedAlbums(std::string_view xml) {
  std::string out;
  try {
    net::XmlDocument stream;
    stream.streamFromString(xml, [&](const net::XmlNode& child) {
      if (child.nodeType() != net::XmlNodeType::Element || child.nodeName() != "album") return true;
      std::string fields[4];
      for (net::XmlNode field = child.childNodes().first(); field; field = field.nextSibling()) {
        if (field.nodeType() != net::XmlNodeType::Element) continue;
        for (std::size_t i = 0; i < 4; ++i) {
          if (field.nodeName() == kAlbums.fields[i]) fields[i] = field.text();
        }
      }
      for (const std::string& f : fields) out += f + "|";
      out += "\n";
      return true;
    });
  } catch (const net::XmlParseError& error) {
    return std::string("error ") + error.what();
  } catch (const net::XmlError& error) {
    out += std::string("!") + error.what();
  }
  return out;
}

std::string recordAlbums(std::string_view xml) {
  std::string out;
  try {
    net::readRecordList(xml, kAlbums, [&](std::span<const std::string_view> fields) {
      for (const std::string_view f : fields) out += std::string(f) + "|";
      out += "\n";
    });
  } catch (const net::XmlParseError& error) {
    return std::string("error ") + error.what();
  } catch (const net::XmlError& error) {
    out += std::string("!") + error.what();
  }
  return out;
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
  if (recordAlbums(xml) != streamedAlbums(xml)) std::abort();
  return 0;
}
