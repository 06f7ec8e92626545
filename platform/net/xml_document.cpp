#include "platform/net/xml_document.h"

#include <libxml/tree.h>

#include <exception>
#include <fstream>
#include <sstream>

#include "platform/net/web_page.h"
#include "platform/net/xml_parse.h"

namespace net {
namespace {

std::string contentOf(const xmlNode* node) {
  return node->content ? std::string(reinterpret_cast<const char*>(node->content)) : std::string();
}

// A document fetched from a URL, with the type its server gave it.
struct FetchedDocument {
  std::string body;
  std::string contentType;
};

XmlParseError webPageError(const std::string& contentType) {
  // The media type is named only when the header says web page; a body sniffed as HTML under
  // another type gets the plain message.
  const std::string type = isWebPageType(contentType) ? " (" + mediaType(contentType) + ")" : std::string();
  return XmlParseError("The server sent a web page" + type + " instead of an XML document", 0, "");
}

// The body at url; a failed fetch is a parse error of line 0, and so is a web page (an HTML
// document), which no XML document the program asks for ever is.
FetchedDocument fetchDocument(const std::string& url, HttpClient& client) {
  FetchedDocument document;
  try {
    document.body = client.getString(url, &document.contentType);
  } catch (const HttpStatusError& error) {
    // This is caught ahead of HttpError so that the refusing status is kept; every other HttpError
    // reports status 0.
    throw XmlParseError(error.what(), 0, "", error.status());
  } catch (const HttpError& error) {
    throw XmlParseError(error.what(), 0, "");
  }
  // Sniffing the body catches an HTML error or login page even when it arrives under an XML
  // Content-Type.
  if (beginsWithWebPage(document.body)) throw webPageError(document.contentType);
  return document;
}

// Parses a fetched document with parse. A document its server calls a web page that is no
// well-formed XML is reported as the web page it is, not by the parser's first complaint
// about it (an XML list a service labels as a web page still loads).
template <typename Parse>
void parseFetched(const FetchedDocument& document, const Parse& parse) {
  try {
    parse();
  } catch (const XmlParseError&) {
    // Only a failure is relabelled: a body labelled text/html that parses still loads.
    if (isWebPageType(document.contentType)) throw webPageError(document.contentType);
    throw;
  }
}

std::string formatParseError(const std::string& reason, int line, const std::string& sourceText) {
  return reason + "\n" + "Line" + ": " + std::to_string(line) + "\n" + sourceText;
}

}  // namespace

XmlParseError::XmlParseError(std::string reason, int line, std::string sourceText, long httpStatus)
    : XmlError(formatParseError(reason, line, sourceText)),
      reason_(std::move(reason)),
      line_(line),
      sourceText_(std::move(sourceText)),
      httpStatus_(httpStatus) {}

XmlNodeType XmlNode::nodeType() const {
  if (!node_) return XmlNodeType::Other;
  switch (node_->type) {
    case XML_ELEMENT_NODE: return XmlNodeType::Element;
    case XML_TEXT_NODE: return XmlNodeType::Text;
    case XML_CDATA_SECTION_NODE: return XmlNodeType::CData;
    case XML_COMMENT_NODE: return XmlNodeType::Comment;
    case XML_PI_NODE: return XmlNodeType::ProcessingInstruction;
    case XML_ENTITY_REF_NODE: return XmlNodeType::EntityReference;
    default: return XmlNodeType::Other;
  }
}

std::string XmlNode::nodeName() const {
  if (!node_) return {};
  const auto name = [](const xmlChar* text) {
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  };
  switch (node_->type) {
    case XML_ELEMENT_NODE:
      // A prefixed element gives "prefix:name", e.g. "media:title"; one in a default namespace has
      // no prefix and gives its bare name.
      if (node_->ns && node_->ns->prefix) return name(node_->ns->prefix) + ":" + name(node_->name);
      return name(node_->name);
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE: return "#document";
    default: return name(node_->name);
  }
}

std::string XmlNode::text() const {
  if (!node_) return {};
  switch (node_->type) {
    case XML_ELEMENT_NODE: {
      const xmlNode* child = node_->children;
      if (child == nullptr) return {};
      // Exactly one text or CDATA child is read; a child element, two children, or a comment
      // beside the text throws.
      if (child->next == nullptr && (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)) {
        return contentOf(child);
      }
      throw XmlError(std::string(kNotSingleTextNodeMessage));
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return contentOf(node_);
    default: return {};
  }
}

XmlNodeList XmlNode::childNodes() const { return XmlNodeList(node_); }

XmlNode XmlNode::nextSibling() const { return XmlNode(node_ ? node_->next : nullptr); }

XmlNode XmlNodeList::first() const {
  // libxml2 points an entity reference's children at the entity's declaration rather than at nodes
  // of this tree, so its list stays empty.
  if (!parent_ || parent_->type == XML_ENTITY_REF_NODE) return XmlNode();
  return XmlNode(parent_->children);
}

std::size_t XmlNodeList::count() const {
  std::size_t result = 0;
  // count and item walk the sibling chain on each call, so a loop over item(i) costs quadratic
  // time; first() with nextSibling() walks the list once.
  for (XmlNode node = first(); node; node = node.nextSibling()) ++result;
  return result;
}

XmlNode XmlNodeList::item(std::size_t index) const {
  XmlNode node = first();
  for (; node && index > 0; --index) node = node.nextSibling();
  return node;
}

void XmlDocument::DocDeleter::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

XmlDocument::XmlDocument() = default;

XmlDocument::~XmlDocument() = default;

void XmlDocument::loadFromUrl(const std::string& url) { loadFromUrl(url, threadHttpClient()); }

void parseXmlFromUrl(const std::string& url, HttpClient& client, const std::function<void(std::string_view)>& parse) {
  const FetchedDocument document = fetchDocument(url, client);
  parseFetched(document, [&] { parse(document.body); });
}

void XmlDocument::loadFromUrl(const std::string& url, HttpClient& client) {
  // The reset comes first so that a fetch failure, which throws before loadFromString runs, still
  // leaves no document.
  doc_.reset();
  parseXmlFromUrl(url, client, [&](std::string_view body) { loadFromString(body, url); });
}

void XmlDocument::loadFromFile(const std::string& path) {
  doc_.reset();
  std::ifstream file(path, std::ios::binary);
  // Opening catches a missing or unreadable file and bad() catches a read failing midway; an empty
  // file passes and is left to the parser.
  if (!file) throw XmlParseError("The file could not be read: " + path, 0, "");
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) throw XmlParseError("The file could not be read: " + path, 0, "");
  loadFromString(content.str(), path);
}

void XmlDocument::loadFromString(std::string_view xml, const std::string& baseName) {
  doc_.reset();
  doc_.reset(parseXmlDocument(xml, baseName));
}

void XmlDocument::streamFromUrl(const std::string& url, const RootChildVisitor& visit) {
  streamFromUrl(url, threadHttpClient(), visit);
}

void XmlDocument::streamFromUrl(const std::string& url, HttpClient& client, const RootChildVisitor& visit) {
  doc_.reset();
  parseXmlFromUrl(url, client, [&](std::string_view body) { streamFromString(body, visit, url); });
}

void XmlDocument::streamFromString(std::string_view xml, const RootChildVisitor& visit, const std::string& baseName) {
  doc_.reset();
  // Once visit returns false or throws, later children are ignored, but parsing goes on so that a
  // malformed tail still throws XmlParseError.
  bool visiting = true;
  std::exception_ptr visitError;
  // The parser's callbacks are C frames: what visit throws is kept and thrown from here.
  const RootChildHook hook = [&](_xmlNode* child) {
    if (!visiting) return;
    try {
      visiting = visit(XmlNode(child));
    } catch (...) {
      visitError = std::current_exception();
      visiting = false;
    }
  };
  const std::unique_ptr<_xmlDoc, DocDeleter> rootOnly(parseXmlDocument(xml, baseName, &hook));
  if (visitError) std::rethrow_exception(visitError);
}

XmlNode XmlDocument::documentElement() const {
  // With no document loaded, or none with a root element, this gives a null handle.
  return XmlNode(doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr);
}

}  // namespace net
