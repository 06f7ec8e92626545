#include "platform/net/xml_parse.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/net/text_encoding.h"
#include "platform/net/xml_document.h"
#include "platform/net/xml_encodings.h"

namespace net {
namespace {

constexpr std::size_t kSourceTextCharacters = 40;

// Hands the parser the document held in memory as it asks for more.
struct DocumentReader {
  std::string_view rest;
  static int read(void* self, char* buffer, int length) {
    std::string_view& rest = static_cast<DocumentReader*>(self)->rest;
    const std::size_t count = std::min(rest.size(), static_cast<std::size_t>(std::max(length, 0)));
    std::copy_n(rest.data(), count, buffer);
    rest.remove_prefix(count);
    return static_cast<int>(count);
  }
};

// Nothing outside a document is ever loaded, so every request for an outside resource is
// refused, even should some parser option ever ask for one.
xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void initLibxmlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    registerXmlEncodings();
    xmlSetExternalEntityLoader(&refuseExternalEntity);
  });
}

// The first error the parser reports; later ones are mostly consequences of it.
struct FirstError {
  bool seen = false;
  std::string message;
  int line = 0;
};

// What the parser callbacks learn about one document while it is read. The content of an
// entity is parsed by a context of its own that shares this state.
struct ParseState {
  FirstError firstError;
  // The document holds bytes its encoding cannot read (the converter said so).
  bool encodingFailed = false;
  // Set when a text node may have been made of white space alone.
  bool blankTextKept = false;
  // The document's own context, and the hook that takes the root's children as they end.
  xmlParserCtxtPtr context = nullptr;
  const RootChildHook* hook = nullptr;
  // Reading without a tree (parseRootContent): who hears the root's content, how many
  // elements of the document's own context are open, and whether the reading gave up.
  RootContentEvents* events = nullptr;
  int depth = 0;
  bool treeNeeded = false;
};

ParseState& stateOf(void* userData) {
  return *static_cast<ParseState*>(static_cast<xmlParserCtxtPtr>(userData)->_private);
}

// Keeps error as the first one, unless one came before it.
void recordFirst(FirstError& first, const xmlError* error) {
  if (first.seen || error == nullptr || error->level < XML_ERR_ERROR) return;
  first.seen = true;
  first.message = error->message ? error->message : "The document is not well-formed";
  while (!first.message.empty() && (first.message.back() == '\n' || first.message.back() == ' ')) first.message.pop_back();
  first.line = error->line;
}

void recordError(void* userData, xmlErrorPtr error) { recordFirst(stateOf(userData).firstError, error); }

// libxml2 tells some errors (a byte the converter cannot read, a failed read) to the thread's
// handlers rather than to the document's context; by default they print to standard error.
// While a document is read they go into its state instead: the reason given is built from
// them, and nothing of the library's own words reaches the terminal.
void recordThreadError(void* state, xmlErrorPtr error) {
  auto& parse = *static_cast<ParseState*>(state);
  if (error == nullptr) return;
  if (error->domain == XML_FROM_I18N || error->code == XML_IO_ENCODER) {
    parse.encodingFailed = true;
    return;
  }
  recordFirst(parse.firstError, error);
}

// Messages without structure (there should be none once the structured handler is set) are
// dropped.
void dropGenericError(void*, const char*, ...) {}

class ThreadErrorsInto {
 public:
  explicit ThreadErrorsInto(ParseState& state) {
    xmlSetStructuredErrorFunc(&state, &recordThreadError);
    xmlSetGenericErrorFunc(nullptr, &dropGenericError);
  }
  ~ThreadErrorsInto() {
    // Back to the library's defaults: nothing else in the program sets them.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSetGenericErrorFunc(nullptr, nullptr);
  }
  ThreadErrorsInto(const ThreadErrorsInto&) = delete;
  ThreadErrorsInto& operator=(const ThreadErrorsInto&) = delete;
};

struct ContextDeleter {
  void operator()(xmlParserCtxtPtr context) const {
    if (context->myDoc) xmlFreeDoc(context->myDoc);
    context->myDoc = nullptr;
    xmlFreeParserCtxt(context);
  }
};
using ContextPtr = std::unique_ptr<xmlParserCtxt, ContextDeleter>;

// The encoding the parser settled on, for showing the offending line.
std::string documentEncoding(xmlParserCtxtPtr context, std::string_view xml) {
  if (context->input && context->input->buf && context->input->buf->encoder &&
      context->input->buf->encoder->name) {
    return context->input->buf->encoder->name;
  }
  if (xml.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(xml[0]);
    const auto b1 = static_cast<unsigned char>(xml[1]);
    if (b0 == 0xFF && b1 == 0xFE) return "UTF-16LE";
    if (b0 == 0xFE && b1 == 0xFF) return "UTF-16BE";
    if (b0 == '<' && b1 == 0) return "UTF-16LE";
    if (b0 == 0 && b1 == '<') return "UTF-16BE";
  }
  return "UTF-8";
}

// Line number line (1-based) of the document, as UTF-8, cut to its first 40 characters.
std::string sourceLine(std::string_view xml, const std::string& encoding, int line) {
  if (line <= 0) return {};
  const std::string text = toUtf8Lossy(xml, encoding);
  std::size_t start = 0;
  for (int current = 1; current < line; ++current) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) return {};
    start = end + 1;
  }
  std::string_view rest = std::string_view(text).substr(start);
  rest = rest.substr(0, rest.find('\n'));
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  return std::string(utf8Prefix(rest, kSourceTextCharacters));
}

bool isXmlBlank(const xmlChar* text, int length) {
  for (int i = 0; i < length; ++i) {
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') return false;
  }
  return true;
}

// Character data reaches the tree through here. A run of white space that starts a new text
// node and ends where markup begins would become a text node of white space alone, which the
// document drops anyway, so it is never made: that saves building and then freeing one node
// between every two elements of a pretty-printed document. Any other white space goes in as
// usual and is looked at again after the parse.
void onCharacters(void* userData, const xmlChar* text, int length) {
  auto* context = static_cast<xmlParserCtxtPtr>(userData);
  if (isXmlBlank(text, length) && context->node) {
    const xmlNode* last = context->node->last;
    const bool startsTextNode = last == nullptr || last->type != XML_TEXT_NODE;
    const bool endsAtMarkup = context->input && context->input->cur && *context->input->cur == '<';
    if (startsTextNode && endsAtMarkup) return;
    if (startsTextNode) stateOf(userData).blankTextKept = true;
  }
  xmlSAX2Characters(userData, text, length);
}

bool isXmlBlank(const xmlChar* text) {
  if (text == nullptr) return true;
  for (; *text; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
  }
  return true;
}

bool isBlankText(const xmlNode* node) { return node->type == XML_TEXT_NODE && isXmlBlank(node->content); }

// Removes every text node that holds only white space from the subtrees of the given
// elements. Entity-reference nodes share their children with the entity declaration and are
// left alone.
void dropBlankTextNodes(std::vector<xmlNodePtr> pending) {
  while (!pending.empty()) {
    xmlNodePtr node = pending.back();
    pending.pop_back();
    for (xmlNodePtr child = node->children; child;) {
      xmlNodePtr next = child->next;
      if (isBlankText(child)) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
      } else if (child->type == XML_ELEMENT_NODE) {
        pending.push_back(child);
      }
      child = next;
    }
  }
}

// Hands every child the root holds now to the hook, in document order, each freed after it.
// Once an error is known the document fails anyway: the children are only freed.
void handOverRootChildren(const ParseState& state, xmlNodePtr root) {
  while (xmlNodePtr child = root->children) {
    xmlUnlinkNode(child);
    if (!state.firstError.seen && !isBlankText(child)) {
      if (state.blankTextKept && child->type == XML_ELEMENT_NODE) dropBlankTextNodes({child});
      (*state.hook)(child);
    }
    xmlFreeNode(child);
  }
}

// An element of the document ends; when it is a child of the root element (the root and it
// are the only open elements of the document's own context), the root's children so far are
// complete and go to the hook.
void onEndElement(void* userData, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
  auto* context = static_cast<xmlParserCtxtPtr>(userData);
  const ParseState& state = stateOf(userData);
  const bool rootChildEnds = context == state.context && context->nodeNr == 2;
  xmlSAX2EndElementNs(userData, localName, prefix, uri);
  if (rootChildEnds && context->node) handOverRootChildren(state, context->node);
}

// Reading without a tree. The document's own context builds the document node and the root
// element as usual (so the root's attributes and namespaces are checked as always); below the
// root nothing is built and events hears what would have been. What arrives from another
// context (the content of an entity) goes to the tree as usual.
std::string_view viewOf(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

std::string_view viewOf(const xmlChar* text, int length) {
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(std::max(length, 0))};
}

// Stops the reading: the caller reads the document again into a tree.
void needTree(xmlParserCtxtPtr context, ParseState& state) {
  state.treeNeeded = true;
  xmlStopParser(context);
}

bool heardOwnContent(void* userData, ParseState*& state) {
  auto* context = static_cast<xmlParserCtxtPtr>(userData);
  state = &stateOf(userData);
  return context == state->context && state->depth > 0 && !state->treeNeeded;
}

void afterEvent(void* userData, ParseState& state) {
  if (state.events->needsTree && !state.treeNeeded) needTree(static_cast<xmlParserCtxtPtr>(userData), state);
}

// The tree checks an xml:id attribute (its value, and that no two are the same): an element
// with one is read into a tree.
bool holdsXmlId(int attributeCount, const xmlChar** attributes) {
  for (int i = 0; i < attributeCount; ++i) {
    if (viewOf(attributes[5 * i + 1]) == "xml" && viewOf(attributes[5 * i]) == "id") return true;
  }
  return false;
}

void onContentStart(void* userData, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                    int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                    const xmlChar** attributes) {
  auto* context = static_cast<xmlParserCtxtPtr>(userData);
  ParseState& state = stateOf(userData);
  if (context != state.context || state.treeNeeded) {
    xmlSAX2StartElementNs(userData, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
    return;
  }
  if (state.depth == 0) {
    // The root: what comes before it decides whether the content can be read without a tree.
    const bool declaredType = context->myDoc && (context->myDoc->intSubset || context->myDoc->extSubset);
    const bool converted = context->input && context->input->buf && context->input->buf->encoder;
    if (declaredType || converted) return needTree(context, state);
    xmlSAX2StartElementNs(userData, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
  } else {
    if (defaultedCount > 0 || holdsXmlId(attributeCount, attributes)) return needTree(context, state);
    state.events->elementStart(state.depth, viewOf(prefix), viewOf(localName));
    afterEvent(userData, state);
  }
  ++state.depth;
}

void onContentEnd(void* userData, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
  auto* context = static_cast<xmlParserCtxtPtr>(userData);
  ParseState& state = stateOf(userData);
  if (context != state.context || state.treeNeeded) {
    xmlSAX2EndElementNs(userData, localName, prefix, uri);
    return;
  }
  --state.depth;
  if (state.depth == 0) {
    xmlSAX2EndElementNs(userData, localName, prefix, uri);
    return;
  }
  state.events->elementEnd(state.depth);
  afterEvent(userData, state);
}

void onContentCharacters(void* userData, const xmlChar* text, int length) {
  ParseState* state = nullptr;
  if (!heardOwnContent(userData, state)) return xmlSAX2Characters(userData, text, length);
  state->events->text(state->depth, viewOf(text, length));
  afterEvent(userData, *state);
}

void onContentCData(void* userData, const xmlChar* text, int length) {
  ParseState* state = nullptr;
  if (!heardOwnContent(userData, state)) return xmlSAX2CDataBlock(userData, text, length);
  state->events->cdata(state->depth, viewOf(text, length));
  afterEvent(userData, *state);
}

void onContentComment(void* userData, const xmlChar* text) {
  ParseState* state = nullptr;
  if (!heardOwnContent(userData, state)) return xmlSAX2Comment(userData, text);
  state->events->otherNode(state->depth);
  afterEvent(userData, *state);
}

void onContentInstruction(void* userData, const xmlChar* target, const xmlChar* data) {
  ParseState* state = nullptr;
  if (!heardOwnContent(userData, state)) return xmlSAX2ProcessingInstruction(userData, target, data);
  state->events->otherNode(state->depth);
  afterEvent(userData, *state);
}

// An entity reference below the root (only a document type declares entities, and such a
// document is read into a tree): the tree's entity-reference node is what counts.
void onContentReference(void* userData, const xmlChar* name) {
  ParseState* state = nullptr;
  if (!heardOwnContent(userData, state)) return xmlSAX2Reference(userData, name);
  needTree(static_cast<xmlParserCtxtPtr>(userData), *state);
}

// One reading of xml by the parser. With events, the root's content is heard instead of built
// (the document returned then holds the root alone), and null is returned when the reading
// gave up for a tree.
xmlDocPtr parseDocument(std::string_view xml, const std::string& baseName, const RootChildHook* hook,
                        RootContentEvents* events) {
  initLibxmlOnce();
  if (xml.size() > static_cast<std::size_t>(INT_MAX)) throw XmlParseError("The document is too large", 0, "");
  if (xml.empty()) throw XmlParseError("The document is empty", 0, "");
  // The parser reads the document where it lies, piece by piece as it goes: its memory context
  // would first copy it whole.
  DocumentReader reader{xml};
  ContextPtr context(xmlCreateIOParserCtxt(nullptr, nullptr, &DocumentReader::read, nullptr, &reader,
                                           XML_CHAR_ENCODING_NONE));
  if (!context) throw XmlParseError("The XML parser could not start", 0, "");
  // A byte-order mark says how the bytes are written; a declaration that claims another
  // encoding is then wrong and is not followed (the parser reads the mark by itself).
  const bool marked = xml.starts_with("\xEF\xBB\xBF") || xml.starts_with("\xFF\xFE") || xml.starts_with("\xFE\xFF");
  xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT |
                                        XML_PARSE_BIG_LINES | (marked ? XML_PARSE_IGNORE_ENC : 0));
  ParseState state;
  state.context = context.get();
  state.hook = hook;
  const FirstError& firstError = state.firstError;
  context->_private = &state;
  context->sax->serror = &recordError;
  // Both must stay the same function, or the parser starts guessing which blanks to ignore.
  context->sax->characters = &onCharacters;
  context->sax->ignorableWhitespace = &onCharacters;
  if (hook) context->sax->endElementNs = &onEndElement;
  state.events = events;
  if (events) {
    context->sax->startElementNs = &onContentStart;
    context->sax->endElementNs = &onContentEnd;
    context->sax->characters = &onContentCharacters;
    context->sax->ignorableWhitespace = &onContentCharacters;
    context->sax->cdataBlock = &onContentCData;
    context->sax->comment = &onContentComment;
    context->sax->processingInstruction = &onContentInstruction;
    context->sax->reference = &onContentReference;
  }
  const ThreadErrorsInto threadErrors(state);
  if (context->input && !context->input->filename) {
    context->input->filename = reinterpret_cast<char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(baseName.c_str())));
  }

  xmlParseDocument(context.get());

  if (state.treeNeeded) return nullptr;
  if (state.encodingFailed || firstError.seen || !context->wellFormed || !context->myDoc) {
    const std::string encoding = documentEncoding(context.get(), xml);
    // What the parser says after the converter stopped (say, "Premature end of data") is only
    // a consequence: the bytes are what is wrong.
    std::string reason = state.encodingFailed ? "The document holds bytes that are not valid in its encoding " + encoding
                         : firstError.seen    ? firstError.message
                                              : "The document is not well-formed";
    const int line = firstError.seen ? firstError.line : 0;
    throw XmlParseError(std::move(reason), line, sourceLine(xml, encoding, line));
  }
  xmlDocPtr doc = context->myDoc;
  context->myDoc = nullptr;
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> owned(doc, &xmlFreeDoc);
  if (xmlNodePtr root = xmlDocGetRootElement(doc)) {
    if (hook) {
      handOverRootChildren(state, root);
    } else if (state.blankTextKept) {
      dropBlankTextNodes({root});
    }
  }
  return owned.release();
}

}  // namespace

_xmlDoc* parseXmlDocument(std::string_view xml, const std::string& baseName, const RootChildHook* hook) {
  return parseDocument(xml, baseName, hook, nullptr);
}

bool parseRootContent(std::string_view xml, const std::string& baseName, RootContentEvents& events) {
  const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> rootOnly(parseDocument(xml, baseName, nullptr, &events),
                                                              &xmlFreeDoc);
  return rootOnly != nullptr;
}

}  // namespace net
