// The XML document component: loads a document synchronously (from a URL, a file or text)
// into an element tree and lets the program walk it. The tree follows the rules the album
// queries rely on:
//  - text nodes made only of white space are dropped everywhere;
//  - nothing outside the document is ever read: no external DTD, no external entity, no
//    validation; references to entities declared inside the document stay entity-reference
//    nodes;
//  - the encoding the document declares is honoured (UTF-8, UTF-16, GB2312, GBK, GB18030, ...)
//    and every text comes out as UTF-8.
// A failed load throws XmlParseError whose message reads: the reason, a line break, "Line: "
// and the line number, a line break, and the first 40 characters of the offending line.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/net/http_client.h"

struct _xmlNode;
struct _xmlDoc;

namespace net {

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A document that could not be fetched or is not well-formed XML.
class XmlParseError : public XmlError {
 public:
  XmlParseError(std::string reason, int line, std::string sourceText, long httpStatus = 0);
  const std::string& reason() const { return reason_; }
  // The HTTP status with which the server refused the document; 0 when it sent one or never
  // answered.
  long httpStatus() const { return httpStatus_; }
  // 1-based line of the error in the document; 0 when the document was never read.
  int line() const { return line_; }
  // The first 40 characters of that line, as UTF-8.
  const std::string& sourceText() const { return sourceText_; }

 private:
  std::string reason_;
  int line_;
  std::string sourceText_;
  long httpStatus_;
};

// text() of an element whose content is anything but nothing or one text/CDATA node.
inline constexpr std::string_view kNotSingleTextNodeMessage = "Element does not contain a single text node";

enum class XmlNodeType { Element, Text, CData, Comment, ProcessingInstruction, EntityReference, Other };

class XmlNodeList;

// A handle on a node of a loaded document; valid while that document stays loaded. A null
// handle stands for "no node" (past the last sibling, no first child, no document).
class XmlNode {
 public:
  XmlNode() = default;
  explicit operator bool() const { return node_ != nullptr; }
  bool isNull() const { return node_ == nullptr; }

  XmlNodeType nodeType() const;
  // The element's tag name as written (with its prefix, if any); "#text", "#cdata-section",
  // "#comment" for those kinds, the target of a processing instruction, the name of an entity
  // reference.
  std::string nodeName() const;
  // For an element: the value of its only text or CDATA child, "" without children, and
  // XmlError(kNotSingleTextNodeMessage) otherwise. For text, CDATA and comments: their content.
  std::string text() const;

  XmlNodeList childNodes() const;
  XmlNode nextSibling() const;

  friend bool operator==(const XmlNode&, const XmlNode&) = default;

 private:
  friend class XmlDocument;
  friend class XmlNodeList;
  explicit XmlNode(_xmlNode* node) : node_(node) {}
  _xmlNode* node_ = nullptr;
};

// The child nodes of one node, in document order.
class XmlNodeList {
 public:
  // The first child, or a null node.
  XmlNode first() const;
  std::size_t count() const;
  // The child at 0-based index, or a null node past the end.
  XmlNode item(std::size_t index) const;

 private:
  friend class XmlNode;
  explicit XmlNodeList(_xmlNode* parent) : parent_(parent) {}
  _xmlNode* parent_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Each load replaces the document held before (its nodes become invalid), also when it
  // fails: a failed load leaves no document. Throws XmlParseError.
  void loadFromUrl(const std::string& url);                       // through threadHttpClient()
  void loadFromUrl(const std::string& url, HttpClient& client);
  void loadFromFile(const std::string& path);
  void loadFromString(std::string_view xml, const std::string& baseName = "document.xml");

  // Reads a document without keeping its tree: each child node of the root element goes to
  // visit, in document order, as soon as the parser has read all of it, with the subtree a
  // loaded document would give it (same white-space rule, same node kinds and texts); the node
  // and its subtree are valid during the call only, so the tree never takes more memory than
  // one child of the root. visit returning false, or throwing, ends the visits, but the rest of
  // the document is still read: one that is not well-formed throws XmlParseError exactly as a
  // load does, whatever visit has seen before. Otherwise an exception visit threw is thrown
  // again at the end. Leaves no document loaded.
  using RootChildVisitor = std::function<bool(const XmlNode&)>;
  void streamFromUrl(const std::string& url, const RootChildVisitor& visit);  // through threadHttpClient()
  void streamFromUrl(const std::string& url, HttpClient& client, const RootChildVisitor& visit);
  void streamFromString(std::string_view xml, const RootChildVisitor& visit,
                        const std::string& baseName = "document.xml");

  bool loaded() const { return doc_ != nullptr; }
  // The root element, or a null node without a document.
  XmlNode documentElement() const;

 private:
  struct DocDeleter {
    void operator()(_xmlDoc* doc) const;
  };
  std::unique_ptr<_xmlDoc, DocDeleter> doc_;
};

// Fetches the document at url through client and hands its body to parse, which throws
// XmlParseError for a document it cannot read. A failed fetch is a parse error of line 0, and
// so is a web page (an HTML document, which no XML document the program asks for ever is, and
// one that parse rejects while its server calls it a web page).
void parseXmlFromUrl(const std::string& url, HttpClient& client, const std::function<void(std::string_view)>& parse);

}  // namespace net
