#include "platform/net/xml_record_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/net/xml_document.h"
#include "platform/net/xml_parse.h"

namespace net {
namespace {

// A text longer than this is read from the tree, whose rules for very long texts (libxml2
// refuses a text node of more than 10,000,000 bytes) are the tree's own.
constexpr std::size_t kLongestHeardText = 1 << 20;

bool isBlank(std::string_view text) {
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

bool nameIs(std::string_view prefix, std::string_view localName, std::string_view wanted) {
  if (prefix.empty()) return localName == wanted;
  return wanted.size() == prefix.size() + 1 + localName.size() && wanted.starts_with(prefix) &&
         wanted[prefix.size()] == ':' && wanted.ends_with(localName);
}

// The records read so far, their texts one after another (each its length, then its bytes),
// and whether a field that could not be read ended the list.
class RecordStore {
 public:
  explicit RecordStore(std::size_t fieldCount) : fieldCount_(fieldCount) {}

  void add(std::span<const std::string> fields) {
    std::size_t size = 0;
    for (const std::string& field : fields) size += sizeof(std::uint32_t) + field.size();
    // A record lies in one block; blocks are never grown, so no copy of them is ever made.
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
      blocks_.emplace_back().reserve(std::max(size, kBlockBytes));
    }
    std::string& block = blocks_.back();
    for (const std::string& field : fields) {
      const auto length = static_cast<std::uint32_t>(field.size());
      block.append(reinterpret_cast<const char*>(&length), sizeof length);
      block += field;
    }
  }
  void fail() { failed_ = true; }
  bool failed() const { return failed_; }
  void clear() {
    blocks_.clear();
    failed_ = false;
  }

  // Tells visit every record, then throws the field's error if one ended the list.
  void tell(const RecordVisitor& visit) const {
    std::vector<std::string_view> fields(fieldCount_);
    for (const std::string& block : blocks_) {
      for (std::size_t at = 0; at < block.size();) {
        for (std::string_view& field : fields) {
          std::uint32_t length = 0;
          std::memcpy(&length, block.data() + at, sizeof length);
          field = std::string_view(block).substr(at + sizeof length, length);
          at += sizeof length + length;
        }
        visit(fields);
      }
    }
    if (failed_) throw XmlError(std::string(kNotSingleTextNodeMessage));
  }

 private:
  static constexpr std::size_t kBlockBytes = 1 << 20;
  std::size_t fieldCount_;
  std::vector<std::string> blocks_;
  bool failed_ = false;
};

// Hears the root's content and keeps its records. A field's content is followed node by node
// as the tree would hold it: pieces of one text joined, texts of white space alone dropped.
class RecordListener : public RootContentEvents {
 public:
  RecordListener(const RecordListShape& shape, RecordStore& store)
      : shape_(shape), store_(store), values_(shape.fields.size()) {}

  void elementStart(int depth, std::string_view prefix, std::string_view localName) override {
    if (depth == 1) {
      inRecord_ = !store_.failed() && nameIs(prefix, localName, shape_.record);
      if (inRecord_) {
        for (std::string& value : values_) value.clear();
      }
    } else if (depth == 2 && inRecord_) {
      field_.reset();
      for (std::size_t i = 0; i < shape_.fields.size(); ++i) {
        if (nameIs(prefix, localName, shape_.fields[i])) field_ = i;
      }
      nodes_ = 0;
      last_ = Node::None;
      pending_.clear();
    } else if (depth == 3 && inField()) {
      countOther();
    }
  }

  void elementEnd(int depth) override {
    if (depth == 2 && inField()) {
      endNode();
      if (nodes_ == 0) {
        values_[*field_].clear();
      } else if (nodes_ == 1 && singleIsText_) {
        values_[*field_] = std::move(single_);
      } else {
        // Nothing of this record or after it becomes a row.
        store_.fail();
        inRecord_ = false;
      }
      field_.reset();
    } else if (depth == 1 && inRecord_) {
      store_.add(values_);
      inRecord_ = false;
    }
  }

  void text(int depth, std::string_view text) override { piece(depth, text, Node::Text); }
  void cdata(int depth, std::string_view text) override { piece(depth, text, Node::CData); }

  void otherNode(int depth) override {
    if (depth == 3 && inField()) countOther();
  }

 private:
  enum class Node { None, Text, CData };

  bool inField() const { return inRecord_ && field_.has_value(); }

  void piece(int depth, std::string_view text, Node kind) {
    if (depth != 3 || !inField()) return;
    if (last_ != kind) {
      endNode();
      last_ = kind;
    }
    pending_ += text;
    if (pending_.size() > kLongestHeardText) needsTree = true;
  }

  // The text or CDATA node under way is complete: it counts unless it is white space alone.
  void endNode() {
    if (last_ == Node::None) return;
    if (last_ == Node::CData || !isBlank(pending_)) {
      if (++nodes_ == 1) {
        singleIsText_ = true;
        single_ = std::move(pending_);
      }
    }
    pending_.clear();
    last_ = Node::None;
  }

  void countOther() {
    endNode();
    if (++nodes_ == 1) singleIsText_ = false;
  }

  const RecordListShape& shape_;
  RecordStore& store_;
  std::vector<std::string> values_;
  bool inRecord_ = false;
  std::optional<std::size_t> field_;  // the shape's field the open child of the record fills
  int nodes_ = 0;                     // the field's child nodes so far
  Node last_ = Node::None;            // the text or CDATA node under way
  std::string pending_;
  bool singleIsText_ = false;  // the field's first node is text or CDATA
  std::string single_;         // and this is its text
};

// The records from the document's tree, each child of the root read as it is complete.
void readFromTree(std::string_view xml, const RecordListShape& shape, RecordStore& store,
                  const std::string& baseName) {
  std::vector<std::string> values(shape.fields.size());
  XmlDocument document;
  document.streamFromString(
      xml,
      [&](const XmlNode& child) {
        if (child.nodeType() != XmlNodeType::Element || child.nodeName() != shape.record) return true;
        for (std::string& value : values) value.clear();
        for (XmlNode field = child.childNodes().first(); field; field = field.nextSibling()) {
          if (field.nodeType() != XmlNodeType::Element) continue;
          const std::string name = field.nodeName();
          for (std::size_t i = 0; i < shape.fields.size(); ++i) {
            if (name != shape.fields[i]) continue;
            try {
              values[i] = field.text();
            } catch (const XmlError&) {
              store.fail();
              return false;
            }
          }
        }
        store.add(values);
        return true;
      },
      baseName);
}

// The records of xml into store: heard without a tree where the document allows it, else
// from its tree.
void readRecords(std::string_view xml, const RecordListShape& shape, RecordStore& store, const std::string& baseName) {
  RecordListener listener(shape, store);
  if (parseRootContent(xml, baseName, listener)) return;
  store.clear();
  readFromTree(xml, shape, store, baseName);
}

}  // namespace

void readRecordList(std::string_view xml, const RecordListShape& shape, const RecordVisitor& visit,
                    const std::string& baseName) {
  RecordStore store(shape.fields.size());
  readRecords(xml, shape, store, baseName);
  store.tell(visit);
}

void readRecordListFromUrl(const std::string& url, HttpClient& client, const RecordListShape& shape,
                           const RecordVisitor& visit) {
  RecordStore store(shape.fields.size());
  parseXmlFromUrl(url, client, [&](std::string_view body) { readRecords(body, shape, store, url); });
  // The fetched document is gone by now: the records are told beside their texts alone.
  store.tell(visit);
}

}  // namespace net
