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

}  // namespace net
