/*
 * Turns layout text into a LayoutObject tree by recursive descent over LayoutLexer's tokens,
 * looking one token ahead in current_. Each Parse method starts with current_ on its first token
 * and returns with current_ on the token after what it consumed, so a caller decides what comes
 * next from current_ alone. Depth and the object count are checked against LayoutLimits while
 * reading, and every error throws ELayoutError with the lexer's source name and the offending
 * token's position.
 */
#include "platform/classlib/layout_parser.h"

#include "platform/classlib/layout_lexer.h"

namespace classlib {

namespace {

class Parser {
 public:
  // Reads the first token at once so current_ is valid before ParseRoot looks at it; an empty text
  // gives an End token, which ParseRoot then refuses.
  Parser(std::string_view text, const std::string& source, const LayoutLimits& limits)
      : lexer_(text, source), limits_(limits) {
    Advance();
  }

  LayoutObject ParseRoot() {
    if (!current_.IsWord("object")) Fail(current_.pos, "a layout starts with 'object Name: TClass'");
    LayoutObject root = ParseObject(1);
    // A second top-level object, or anything else after the root's 'end', is refused, so one text
    // holds one layout.
    if (current_.type != TokenType::End) Fail(current_.pos, "text after the end of the layout");
    return root;
  }

 private:
  [[noreturn]] void Fail(SourcePos pos, const std::string& what) const {
    throw ELayoutError(lexer_.Source(), pos, what);
  }
  void Advance() { current_ = lexer_.Next(); }

  static std::string Describe(const Token& token) {
    switch (token.type) {
      case TokenType::Identifier: return "'" + token.text + "'";
      case TokenType::Integer: return "a number";
      case TokenType::String: return "a string";
      case TokenType::Binary: return "binary data";
      case TokenType::Symbol: return "'" + token.text + "'";
      case TokenType::End: return "the end of the text";
    }
    return "something";
  }

  LayoutWord ExpectIdentifier(const char* what) {
    if (current_.type != TokenType::Identifier) Fail(current_.pos, std::string("expected ") + what + ", found " + Describe(current_));
    LayoutWord word{current_.text, current_.pos};
    Advance();
    return word;
  }

  void ExpectSymbol(char symbol) {
    if (!current_.IsSymbol(symbol)) {
      Fail(current_.pos, std::string("expected '") + symbol + "', found " + Describe(current_));
    }
    Advance();
  }

  // Objects and collections count together: the root is depth 1, so with maxDepth 64 the 65th
  // nested level fails before any of it is read.
  void Enter(SourcePos pos, int depth) {
    if (depth > limits_.maxDepth) Fail(pos, "layout nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
  }

  // At "object": object Name: TClass <properties and objects> end
  LayoutObject ParseObject(int depth) {
    Enter(current_.pos, depth);
    // objects_ counts objects and collection items across the whole text, so a wide layout is
    // limited as well as a deep one.
    if (++objects_ > limits_.maxObjects) Fail(current_.pos, "layout holds too many objects");
    Advance();
    LayoutObject object;
    object.name = ExpectIdentifier("a component name");
    ExpectSymbol(':');
    object.className = ExpectIdentifier("a class name");
    for (;;) {
      // 'end' and 'object' are tested before the property case, so neither can be used as a
      // property name.
      if (current_.IsWord("end")) {
        Advance();
        return object;
      }
      if (current_.IsWord("object")) {
        object.children.push_back(ParseObject(depth + 1));
        continue;
      }
      if (current_.type != TokenType::Identifier) {
        Fail(current_.pos, "expected a property, 'object' or 'end', found " + Describe(current_));
      }
      // A property keeps its object's depth; only a collection in its value goes a level deeper.
      object.properties.push_back(ParseProperty(depth));
    }
  }

  LayoutProperty ParseProperty(int depth) {
    LayoutProperty property;
    property.path.push_back(ExpectIdentifier("a property name"));
    while (current_.IsSymbol('.')) {
      Advance();
      property.path.push_back(ExpectIdentifier("a property name after '.'"));
      // Checked after the push: with maxPathLength 8, A.B.C.D.E.F.G.H passes and a ninth part
      // fails at its own position.
      if (property.path.size() > limits_.maxPathLength) Fail(property.path.back().pos, "property path is too long");
    }
    ExpectSymbol('=');
    property.value = ParseValue(depth);
    return property;
  }

  LayoutValue ParseValue(int depth) {
    LayoutValue value;
    value.pos = current_.pos;
    switch (current_.type) {
      case TokenType::String:
        value.type = LayoutValue::Type::String;
        // Moving the text out is harmless, because Advance overwrites current_ with the next
        // token.
        value.text = std::move(current_.text);
        Advance();
        // "a" + "b" gives "ab"; a '+' must be followed by another string.
        while (current_.IsSymbol('+')) {
          Advance();
          if (current_.type != TokenType::String) Fail(current_.pos, "expected a string after '+'");
          value.text += current_.text;
          Advance();
        }
        return value;
      case TokenType::Integer:
        value.type = LayoutValue::Type::Integer;
        value.integer = current_.integer;
        Advance();
        return value;
      case TokenType::Identifier:
        // Refusing keywords means 'Caption = end' is reported here instead of the object's closing
        // 'end' being taken as the value.
        if (current_.text == "object" || current_.text == "end" || current_.text == "item") {
          Fail(current_.pos, "expected a value, found '" + current_.text + "'");
        }
        value.type = LayoutValue::Type::Identifier;
        value.text = std::move(current_.text);
        Advance();
        return value;
      case TokenType::Binary:
        value.type = LayoutValue::Type::Binary;
        value.bytes = std::move(current_.bytes);
        Advance();
        return value;
      case TokenType::Symbol:
        if (current_.IsSymbol('[')) return ParseSet(std::move(value));
        if (current_.IsSymbol('(')) return ParseStringList(std::move(value));
        if (current_.IsSymbol('<')) return ParseCollection(std::move(value), depth + 1);
        break;
      case TokenType::End:
        break;
    }
    // Reached for any other symbol or the end of the text; Fail never returns, so no value follows
    // it.
    Fail(current_.pos, "expected a value, found " + Describe(current_));
  }

  LayoutValue ParseSet(LayoutValue value) {
    value.type = LayoutValue::Type::Set;
    Advance();
    // '[]' is the empty set; otherwise members are separated by ',' and a trailing ',' fails
    // because ExpectIdentifier then sees ']'.
    if (current_.IsSymbol(']')) {
      Advance();
      return value;
    }
    for (;;) {
      value.words.push_back(ExpectIdentifier("a set member"));
      if (current_.IsSymbol(']')) {
        Advance();
        return value;
      }
      ExpectSymbol(',');
    }
  }

  LayoutValue ParseStringList(LayoutValue value) {
    value.type = LayoutValue::Type::StringList;
    Advance();
    // Strings have no separators; reaching the end of the text fails the String check, so the loop
    // cannot run past it.
    while (!current_.IsSymbol(')')) {
      if (current_.type != TokenType::String) Fail(current_.pos, "expected a string or ')', found " + Describe(current_));
      value.strings.push_back(std::move(current_.text));
      Advance();
    }
    Advance();
    return value;
  }

  LayoutValue ParseCollection(LayoutValue value, int depth) {
    Enter(value.pos, depth);
    value.type = LayoutValue::Type::Collection;
    Advance();
    while (!current_.IsSymbol('>')) {
      if (!current_.IsWord("item")) Fail(current_.pos, "expected 'item' or '>', found " + Describe(current_));
      if (++objects_ > limits_.maxObjects) Fail(current_.pos, "layout holds too many objects");
      LayoutItem item;
      item.pos = current_.pos;
      Advance();
      // An item holds only properties: 'object' here is read as a property name and then fails the
      // '=' check.
      while (!current_.IsWord("end")) {
        if (current_.type != TokenType::Identifier) {
          Fail(current_.pos, "expected a property or 'end', found " + Describe(current_));
        }
        item.properties.push_back(ParseProperty(depth));
      }
      Advance();
      value.items.push_back(std::move(item));
    }
    Advance();
    return value;
  }

  LayoutLexer lexer_;
  LayoutLimits limits_;
  Token current_;
  std::size_t objects_ = 0;
};

}  // namespace

LayoutObject ParseLayout(std::string_view text, const std::string& source, const LayoutLimits& limits) {
  return Parser(text, source, limits).ParseRoot();
}

}  // namespace classlib
