// The parse behind the XML document: reads a whole document held in memory with libxml2 into
// its tree, under the rules xml_document.h states (white-space-only text nodes dropped, nothing
// outside the document read, the declared encoding or byte-order mark honoured, the first
// error with its line and source text). Private to platform/net.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct _xmlNode;
struct _xmlDoc;

namespace net {

// Told each child node of the root element once the parser has read all of it (its subtree
// then stands as the finished tree would hold it). The node is unlinked from the root; the
// parse frees it after the call.
using RootChildHook = std::function<void(_xmlNode*)>;

// Parses xml (baseName names it in libxml2's errors) and returns the document, which the
// caller frees with xmlFreeDoc. Throws XmlParseError for an empty, oversized or ill-formed
// document.
//
// With a hook, the tree is never held whole: each child of the root goes to the hook as soon
// as it is complete and is freed then, trailing ones once the root ends, so that the document
// returned holds the root element alone. An error found later in the document still throws,
// after the hook has seen the children before it.
_xmlDoc* parseXmlDocument(std::string_view xml, const std::string& baseName, const RootChildHook* hook = nullptr);

// What a reading without any tree learns below the root element, event by event, in document
// order. depth is that of the node the event is about: 1 for a child of the root, 2 for a
// child of that child, and so on. Consecutive text events of one depth are pieces of one text
// node, as consecutive CDATA events are of one CDATA section; any other event in between ends
// the node. A handler sets needsTree when what it was told could differ from the tree (a text
// too long to be sure of); the reading then stops.
class RootContentEvents {
 public:
  virtual ~RootContentEvents() = default;
  // An element opens: prefix is empty for a name without one.
  virtual void elementStart(int depth, std::string_view prefix, std::string_view localName) = 0;
  virtual void elementEnd(int depth) = 0;
  virtual void text(int depth, std::string_view text) = 0;
  virtual void cdata(int depth, std::string_view text) = 0;
  // A comment or a processing instruction.
  virtual void otherNode(int depth) = 0;
  bool needsTree = false;
};

// Reads xml as parseXmlDocument does (the same parser, options, encodings and errors), but
// builds no node below the root element: events hears its content instead. Returns false,
// having stopped, for a document whose tree could hold what events cannot tell (a document
// type declaration, whose entities stay references; an encoding read through a converter;
// an xml:id attribute, which the tree checks; whatever sets needsTree): the caller then reads
// it with parseXmlDocument, forgetting what it heard. Otherwise throws XmlParseError exactly
// where parseXmlDocument would.
bool parseRootContent(std::string_view xml, const std::string& baseName, RootContentEvents& events);

}  // namespace net
