/*
 * Turns a root component and the named components it owns into indented layout text. The Writer
 * constructor first files each named component under a parent: its parent component when that
 * parent is the root, or is named and owned by the root; otherwise the root itself. Write then
 * walks that tree from the root. It emits an object/end block per component, with its published
 * properties base class first, followed by its children in the order the root lists them.
 * QuoteLayoutString escapes string values, using Utf8Length so that well-formed UTF-8 passes
 * through unchanged and each other byte at or above 0x80 is hex-escaped.
 */
#include "platform/classlib/layout_writer.h"

#include <unordered_map>
#include <vector>

#include "platform/classlib/collection.h"

namespace classlib {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Length of the valid UTF-8 character at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  auto lead = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits pick the sequence length: 110xxxxx gives 2, 1110xxxx gives 3 and
  // 11110xxx gives 4, while ASCII, continuation bytes and bytes from 0xF8 up give 0. For example,
  // 0xC3 >> 5 is 0x6, so its length is 2.
  std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // A sequence that would run past the end of text is refused before any of its bytes are read.
  if (length == 0 || i + length > text.size()) return 0;
  std::uint32_t cp = length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // Each length has a smallest code point it may carry, which refuses overlong forms: C0 80
  // decodes to 0, which is below 0x80, so it returns 0. Entries 0 and 1 are never read, because
  // lengths 0 and 1 never reach this line.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Code points above 0x10FFFF and the UTF-16 surrogate range D800 to DFFF are refused as well.
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

class Writer {
 public:
  // Components are taken in the root's own order, so siblings keep that order inside each
  // children_ list.
  explicit Writer(const TComponent& root) : root_(root) {
    for (int i = 0; i < root.ComponentCount(); ++i) {
      TComponent* component = root.Components(i);
      // An unnamed component is never written, but named components whose parent it is are still
      // written, attached to the root.
      if (component->Name().empty()) continue;
      TComponent* parent = component->HasParent() ? component->GetParentComponent() : nullptr;
      // A parent that is outside the layout (neither the root nor owned by it) or that has no name
      // cannot be written as an enclosing object, so the component goes directly under the root.
      if (parent == nullptr || (parent != &root && parent->Owner() != &root) || parent->Name().empty()) {
        parent = const_cast<TComponent*>(&root);
      }
      children_[parent].push_back(component);
    }
  }

  // out_ is never cleared, so each call appends another full copy of the layout.
  std::string Write() {
    WriteObject(root_, 0);
    return out_;
  }

 private:
  // Two spaces per nesting level.
  void Indent(int depth) { out_.append(std::size_t(depth) * 2, ' '); }

  // Properties are indented one level below the header, and children are written recursively after
  // the properties and before the closing end.
  void WriteObject(const TComponent& component, int depth) {
    Indent(depth);
    out_ += "object " + component.Name() + ": " + component.ClassName() + "\n";
    WriteProperties(const_cast<TComponent&>(component), "", depth + 1);
    auto it = children_.find(&component);
    if (it != children_.end()) {
      for (const TComponent* child : it->second) WriteObject(*child, depth + 1);
    }
    Indent(depth);
    out_ += "end\n";
  }

  // Base-class properties first, as they were published.
  void WriteProperties(TPersistent& object, const std::string& prefix, int depth) {
    std::vector<const ClassInfo*> chain;
    // Inserting each ancestor at the front builds the chain from the most basic class down to the
    // object's own class.
    for (const ClassInfo* c = &object.classInfo(); c != nullptr; c = c->Parent()) chain.insert(chain.begin(), c);
    for (const ClassInfo* c : chain) {
      for (const PropertyInfo& property : c->OwnProperties()) {
        // At top level, a component's Name is already in its object header. Nested objects, which
        // have a non-empty prefix, still write a Name line.
        if (prefix.empty() && property.name == "Name" && dynamic_cast<TComponent*>(&object) != nullptr) continue;
        WriteProperty(object, property, prefix, depth);
      }
    }
  }

  void WriteProperty(TPersistent& object, const PropertyInfo& property, const std::string& prefix, int depth) {
    if (property.kind == PropertyKind::Object) {
      // An Object property writes no line of its own: the nested object's properties are flattened
      // into this level under a dotted prefix such as Font.Color. A null nested object writes
      // nothing.
      if (TPersistent* nested = property.object(object)) WriteProperties(*nested, prefix + property.name + ".", depth);
      return;
    }
    Indent(depth);
    out_ += prefix + property.name + " = ";
    if (property.kind == PropertyKind::Collection) {
      // A null or non-collection value reaches WriteCollection as null and writes an empty <>.
      WriteCollection(dynamic_cast<TCollection*>(property.object(object)), depth);
      return;
    }
    PropertyValue value = property.get(object);
    switch (property.kind) {
      case PropertyKind::String:
        out_ += QuoteLayoutString(std::get<std::string>(value));
        break;
      case PropertyKind::Integer: {
        std::int64_t number = std::get<std::int64_t>(value);
        // With an enumeration attached, a known value is written as its word and an unknown value
        // as its number.
        const std::string* word = property.enumeration ? property.enumeration->WordOf(number) : nullptr;
        out_ += word ? *word : std::to_string(number);
        break;
      }
      case PropertyKind::Boolean:
        out_ += std::get<bool>(value) ? "True" : "False";
        break;
      case PropertyKind::Enumeration: {
        const std::string* word = property.enumeration->WordOf(std::get<std::int64_t>(value));
        // An Enumeration value that has no word is written as the literal 0.
        out_ += word ? *word : "0";
        break;
      }
      case PropertyKind::Set: {
        auto bits = std::uint64_t(std::get<std::int64_t>(value));
        out_ += "[";
        bool first = true;
        // Set bits are written lowest first, and bits without a word are dropped. For example,
        // bits 0 and 2 with words A and C give [A, C].
        for (int bit = 0; bit < 64; ++bit) {
          const std::string* word = ((bits >> bit) & 1u) ? property.enumeration->WordOf(bit) : nullptr;
          if (word == nullptr) continue;
          out_ += (first ? "" : ", ") + *word;
          first = false;
        }
        out_ += "]";
        break;
      }
      case PropertyKind::Binary: {
        const Bytes& bytes = std::get<Bytes>(value);
        out_ += "{";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
          // Two hex digits per byte, with a line break after every 32 bytes (64 digits).
          // Continuation lines are indented one level deeper than the property.
          if (i > 0 && i % 32 == 0) {
            out_ += "\n";
            Indent(depth + 1);
          }
          out_ += kHex[bytes[i] >> 4];
          out_ += kHex[bytes[i] & 15];
        }
        out_ += "}";
        break;
      }
      case PropertyKind::Strings: {
        out_ += "(";
        const auto& lines = std::get<std::vector<std::string>>(value);
        // Items are quoted and separated by single spaces inside parentheses, so an empty list
        // gives ().
        for (std::size_t i = 0; i < lines.size(); ++i) out_ += (i ? " " : "") + QuoteLayoutString(lines[i]);
        out_ += ")";
        break;
      }
      case PropertyKind::Reference: {
        TComponent* target = std::get<TComponent*>(value);
        // A reference is written by name only when the target is named and is the root or owned by
        // it; anything else, null included, is written as nil.
        bool inLayout = target != nullptr && !target->Name().empty() && (target == &root_ || target->Owner() == &root_);
        out_ += inLayout ? target->Name() : "nil";
        break;
      }
      case PropertyKind::Object:
      case PropertyKind::Collection:
        break;
    }
    out_ += "\n";
  }

  // Each item is written between item and end two levels deeper, and the closing > follows the
  // last end on the same line.
  void WriteCollection(TCollection* collection, int depth) {
    out_ += "<";
    if (collection != nullptr) {
      for (int i = 0; i < collection->Count(); ++i) {
        out_ += "\n";
        Indent(depth + 1);
        out_ += "item\n";
        WriteProperties(*collection->Items(i), "", depth + 2);
        Indent(depth + 1);
        out_ += "end";
      }
    }
    out_ += ">\n";
  }

  const TComponent& root_;
  std::unordered_map<const TComponent*, std::vector<const TComponent*>> children_;
  std::string out_;
};

}  // namespace

// Quotes and backslashes get a backslash before them, and \n, \r and \t get their short escapes.
// Other control bytes and DEL become \x plus two uppercase hex digits.
std::string QuoteLayoutString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else if (byte >= 0x80) {
      std::size_t length = Utf8Length(text, i);
      // An invalid lead byte is escaped on its own, and the loop moves on by one byte, so any
      // stray continuation bytes after it are escaped one by one.
      if (length == 0) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
      } else {
        out.append(text.substr(i, length));
        // The whole sequence is skipped, and continue avoids the single-byte step at the end of
        // the loop.
        i += length;
        continue;
      }
    } else {
      out += c;
    }
    ++i;
  }
  return out + "\"";
}

// A fresh Writer per call, so out_ starts empty.
std::string WriteLayout(const TComponent& root) { return Writer(root).Write(); }

}  // namespace classlib
