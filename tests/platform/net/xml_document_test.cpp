/*
 * Tests the three ways of reading an album list: building a tree (loadFromString, loadFromFile,
 * loadFromUrl), streaming the root's children to a callback with no tree kept (streamFromString,
 * streamFromUrl), and net::readRecordList, which passes each record's field values to a callback.
 * The readers must give the same rows, or the same parse error. The helpers reduce a document to
 * "name|desc|total|id" rows joined by ';', with "!message" appended when an XmlError ends the
 * walk, so each case compares one string. Further tests cover declared encodings, parse-error line
 * and source text, empty input, and HTTP loading through a local test server on each transport.
 */
#include "platform/net/xml_document.h"
#include "platform/net/xml_record_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/system/text_decoder.h"
#include "tests/support/http_test_server.h"
#include "tests/support/http_transports.h"
#include "tests/support/path_text.h"

namespace {

using net::XmlDocument;
using net::XmlError;
using net::XmlNode;
using net::XmlParseError;

// Reads one child of the root the way the album query does: an "album" child gives a row
// "name|desc|total|id" appended to out (rows joined by ';').
void appendAlbumRow(const XmlNode& album, std::string& out) {
  // The comparison is exact, so "Album" and the prefixed "q:album" are not rows.
  if (album.nodeName() != "album") return;
  std::string name, desc, total, id;
  // Only direct children are examined. If text() throws on a field, the loop is left before the
  // row is appended, so that album adds nothing but the error.
  for (XmlNode field = album.childNodes().first(); field; field = field.nextSibling()) {
    const std::string fieldName = field.nodeName();
    // text() is called only for the four known names, so an unknown child with mixed content never
    // throws. A repeated field overwrites the earlier one, which is why the second name wins.
    if (fieldName == "name") name = field.text();
    if (fieldName == "desc") desc = field.text();
    if (fieldName == "total") total = field.text();
    if (fieldName == "id") id = field.text();
  }
  // The separator goes only between rows: no albums gives "", and one album gives a row with no
  // ';'.
  if (!out.empty()) out += ";";
  out += name + "|" + desc + "|" + total + "|" + id;
}

// Walks the loaded document's root children that way; an error ends the walk with "!message".
std::string albumRows(const XmlDocument& document) {
  std::string out;
  try {
    // The loop relies on a null XmlNode testing false. first() on an empty list and nextSibling()
    // past the last child both give a null node.
    for (XmlNode album = document.documentElement().childNodes().first(); album; album = album.nextSibling()) {
      appendAlbumRow(album, out);
    }
  } catch (const XmlError& error) {
    // Rows appended before the error stay in place, and the message follows without a ';'. For
    // example, "A|||" then the error gives "A|||!Element does not contain a single text node".
    out += "!" + std::string(error.what());
  }
  return out;
}

// A parse error from loadFromString propagates out of this helper, because albumRows catches only
// what the walk throws.
std::string albumRowsOf(const std::string& xml) {
  XmlDocument document;
  document.loadFromString(xml);
  return albumRows(document);
}

// The same rows read while the document streams by, without its tree.
std::string streamedAlbumRowsOf(const std::string& xml) {
  XmlDocument document;
  std::string out;
  try {
    // Returning true asks for the next child; returning false stops the visits, as the stopping
    // test shows.
    document.streamFromString(xml, [&](const XmlNode& child) {
      appendAlbumRow(child, out);
      return true;
    });
  } catch (const XmlParseError&) {
    throw;
  } catch (const XmlError& error) {
    out += "!" + std::string(error.what());
  }
  // Streaming leaves no tree behind, even when it succeeds.
  EXPECT_FALSE(document.loaded());
  return out;
}

// The same rows read by their records alone (net::readRecordList), the way the command line
// lists albums.
const net::RecordListShape kAlbumShape{"album", {"name", "desc", "total", "id"}};

std::string recordRowsOf(const std::string& xml) {
  std::string out;
  try {
    // Each view is copied into out at once, so nothing here depends on how long the views stay
    // valid.
    net::readRecordList(xml, kAlbumShape, [&](std::span<const std::string_view> f) {
      if (!out.empty()) out += ";";
      out += std::string(f[0]) + "|" + std::string(f[1]) + "|" + std::string(f[2]) + "|" + std::string(f[3]);
    });
  } catch (const XmlParseError&) {
    throw;
  } catch (const XmlError& error) {
    out += "!" + std::string(error.what());
  }
  return out;
}

// What the album query gets from a document, as the desktop program reads it (streamed, see
// LoadAlbumEntries) or by its records alone: the rows, or the whole parse error.
std::string streamedOutcome(const std::string& xml) {
  // Turning the parse error into a string lets one EXPECT_EQ compare both readers, even on
  // malformed input. The prefix "parse error: " is 13 characters long, which the error test later
  // strips with substr(13).
  try {
    return streamedAlbumRowsOf(xml);
  } catch (const XmlParseError& error) {
    return "parse error: " + std::string(error.what());
  }
}

std::string recordOutcome(const std::string& xml) {
  try {
    return recordRowsOf(xml);
  } catch (const XmlParseError& error) {
    return "parse error: " + std::string(error.what());
  }
}

// label is used only in failure messages.
struct WalkCase {
  const char* label;
  std::string xml;
  std::string rows;
};

// This must match exactly the message of the XmlError a field raises when it does not hold one
// text node; the '!' comes from the helpers.
const std::string kNotSingle = "!Element does not contain a single text node";

// Whitespace-only text counts as no text at all, so the field stays empty. Blanks next to real
// text or a character reference are kept. CDATA and references read as text, but text mixed with
// CDATA, comments, elements or an unexpanded entity reference makes the field fail.
TEST(XmlDocumentTest, WalksAlbumDocumentsAsTheQueryReadsThem) {
  const WalkCase cases[] = {
      {"root without albums", "<list><other/></list>", ""},
      {"root name not examined", "<x><album><name>A</name></album></x>", "A|||"},
      {"all four fields", "<r><album><name>N</name><desc>D</desc><total>12</total><id>I</id></album></r>", "N|D|12|I"},
      {"album without children", "<r><album/></r>", "|||"},
      {"empty name element", "<r><album><name/><id>7</id></album></r>", "|||7"},
      {"name differing in case is skipped", "<r><Album><name>A</name></Album><album><NAME>x</NAME></album></r>", "|||"},
      {"second name wins", "<r><album><name>first</name><name>second</name></album></r>", "second|||"},
      {"unknown children skipped", "<r><album><cover>c</cover><name>N</name></album></r>", "N|||"},
      {"pretty printed", "<r>\n  <album>\n    <name>N</name>\n    <id>1</id>\n  </album>\n</r>\n", "N|||1"},
      {"white-space-only text dropped", "<r><album><name>  \n\t </name></album></r>", "|||"},
      {"surrounding blanks of real text kept", "<r><album><name> a b </name></album></r>", " a b |||"},
      {"blanks before a reference are text", "<r><album><name>  &amp;</name><desc>\n&#x4E2D;\n</desc></album></r>",
       "  &|\n中\n||"},
      {"blank character references alone are dropped", "<r><album><name>&#32;&#x20;</name></album></r>", "|||"},
      {"blank beside CDATA dropped", "<r><album><name>  <![CDATA[c]]>\n</name></album></r>", "c|||"},
      {"long blank runs dropped", "<r>" + std::string(5000, ' ') + "<album>" + std::string(1000, '\n') + "</album></r>",
       "|||"},
      {"CDATA is text", "<r><album><name><![CDATA[<b>&x]]></name></album></r>", "<b>&x|||"},
      {"predefined and character references", "<r><album><name>a&amp;b&lt;&#x4E2D;&#25991;</name></album></r>",
       "a&b<中文|||"},
      {"comments and instructions under the root skipped", "<r><!--c--><?pi x?><album><name>N</name></album></r>",
       "N|||"},
      {"nested albums are not rows", "<r><group><album><name>N</name></album></group></r>", ""},
      {"prefixed name is not album", "<r xmlns:q='urn:q'><q:album><name>N</name></q:album></r>", ""},
      {"rows in document order", "<r><album><name>1</name></album><x/><album><name>2</name></album></r>", "1|||;2|||"},
      {"text and comment mixed", "<r><album><name>A</name></album><album><name>a<!--c-->b</name></album></r>",
       "A|||" + kNotSingle},
      {"element inside a field", "<r><album><desc><b>x</b></desc></album></r>", kNotSingle},
      {"text and CDATA side by side", "<r><album><id>1<![CDATA[2]]></id></album></r>", kNotSingle},
      {"internal entity stays a reference", "<!DOCTYPE r [<!ENTITY e 'x'>]><r><album><name>&e;</name></album></r>",
       kNotSingle},
      {"unknown children are never read", "<r><album><cover>a<b/>c</cover><name>N</name></album></r>", "N|||"},
  };
  // All three readers run every case, so any difference between tree, stream and records shows up
  // under the case's label.
  for (const auto& c : cases) {
    EXPECT_EQ(albumRowsOf(c.xml), c.rows) << c.label;
    EXPECT_EQ(streamedAlbumRowsOf(c.xml), c.rows) << c.label << " (streamed)";
    EXPECT_EQ(recordRowsOf(c.xml), c.rows) << c.label << " (records)";
  }
}

// Read by its records alone, a document gives what the desktop program's reading gives, also where the records are
// heard without any tree: every kind of content in a field, names with prefixes, and what
// sends the reading back to the tree (a document type, an encoding read through a converter,
// xml:id attributes, very long texts), whether the document is well-formed or not.
TEST(XmlDocumentTest, RecordsReadAloneMatchTheTreeOnEveryDocument) {
  // This 1,500,000-character text is built once and reused by three cases.
  const std::string longText(1500000, 'x');
  const std::string cases[] = {
      "<r><album><name><![CDATA[]]></name></album></r>",
      "<r><album><name>a<![CDATA[]]></name></album></r>",
      "<r><album><name><![CDATA[a]]><![CDATA[b]]></name></album></r>",
      "<r><album><name><![CDATA[ ]]></name></album></r>",
      "<r><album><name> <![CDATA[a]]> <!--c--></name></album></r>",
      "<r><album><name><!--only--></name></album></r>",
      "<r><album><name><?pi x?></name></album></r>",
      "<r><album><name> \n </name><name>  </name></album></r>",
      "<r><album><name>a</name><name><b/></name><id>1</id></album><album><name>after</name></album></r>",
      "<r><album><cover><name>deep</name></cover><name>N</name></album></r>",
      "<r><album><name>x</name></album><album><name>y<b/></name></album><album><name>z</name></album></r>",
      "<r xmlns:q='urn:q'><album><q:name>N</q:name><name>M</name></album><q:album/></r>",
      "<r xmlns='urn:d'><album><name>N</name></album></r>",
      "<r><album xml:id='a'><name>N</name></album><album xml:id='a'><name>M</name></album></r>",
      "<r><album><name xml:id='1x'>N</name></album></r>",
      "<r xml:id='root'><album><name>N</name></album></r>",
      "<!DOCTYPE r [<!ATTLIST album id ID #IMPLIED>]><r><album id='a'/><album id='a'/></r>",
      "<!DOCTYPE r [<!ATTLIST name x CDATA 'd'>]><r><album><name>N</name></album></r>",
      "<!DOCTYPE r [<!ENTITY e '<name>in</name>'>]><r><album>&e;<name>N&amp;</name></album>&e;</r>",
      "<!DOCTYPE r SYSTEM 'r.dtd'><r><album><name>N</name></album></r>",
      "<?xml version='1.0' encoding='ISO-8859-1'?><r><album><name>\xE9</name></album></r>",
      "<r><album><name>" + longText + "</name></album></r>",
      "<r><album><name>" + longText + "</name><id>1</id></album><album><name>" + longText + "<b/></name></album></r>",
      "<r><album><name>ok</name></album><album><name>a<b/></name></album><broken></r>",
      "<r><album><name>a<b/></name></album></r><!--after--><?after?>",
      "<r><album><name>N</name></album></r>trailing",
      "<r><album><name>N</name><desc>&undeclared;</desc></album></r>",
      "<r><album><q:name>N</q:name></album></r>",
      "<r><album><name>\xFF</name></album></r>",
      "<r/>",
      "<album><name>the root itself</name></album>",
      "",
  };
  // Only the first 120 characters are printed on failure, so the long-text cases do not flood the
  // output. The empty case compares "parse error: The document is empty" from both readers.
  for (const std::string& xml : cases) {
    EXPECT_EQ(recordOutcome(xml), streamedOutcome(xml)) << xml.substr(0, 120);
  }
}

// The root holds every kind of child: text, CDATA, a blank run, a comment, an instruction, a
// nested element, an entity reference, a newline, an empty element and trailing text.
TEST(XmlDocumentTest, StreamingHandsOverEveryKindOfRootChildInOrder) {
  const std::string xml =
      "<!DOCTYPE r [<!ENTITY e 'x'>]><r>t<![CDATA[c]]>  <!--m--><?p d?><e><f>deep</f></e>&e;\n<tail/>end</r>";
  std::string seen;
  XmlDocument document;
  document.streamFromString(xml, [&](const XmlNode& child) {
    seen += child.nodeName() + "=";
    // Elements skip text(). On <e>, whose only child is an element, it would throw, as the field
    // cases show.
    if (child.nodeType() != net::XmlNodeType::Element) seen += child.text();
    if (const XmlNode inner = child.childNodes().first(); inner && inner.nodeType() == net::XmlNodeType::Element) {
      seen += inner.nodeName() + ":" + inner.text();
    }
    seen += ";";
    return true;
  });
  // The expected string shows what is not handed over: the blank run and the newline after "&e;".
  // The entity reference arrives as a node named "e" with empty text. For element "e" only its
  // first child "f" is shown.
  EXPECT_EQ(seen, "#text=t;#cdata-section=c;#comment=m;p=d;e=f:deep;e=;tail=;#text=end;");
}

TEST(XmlDocumentTest, StreamingStopsWhereAskedAndStillChecksTheWholeDocument) {
  const std::string good = "<r><album>1</album><album>2</album><album>3</album></r>";
  int visits = 0;
  XmlDocument document;
  // On the second call ++visits gives 2, and 2 < 2 is false, so only two of the three albums are
  // visited.
  document.streamFromString(good, [&](const XmlNode&) { return ++visits < 2; });
  EXPECT_EQ(visits, 2);

  // A fault after the children already seen still fails the load, with the line and text of a
  // load, and wins over an exception the visit threw.
  const std::string broken = "<r>\n<album>1</album>\n<album>2</alb>\n</r>";
  // Album 2 never reaches the visitor in either pass, because its end tag is where parsing fails,
  // so visits stays 1.
  for (const bool throwing : {false, true}) {
    visits = 0;
    try {
      document.streamFromString(broken, [&](const XmlNode&) {
        ++visits;
        if (throwing) throw XmlError("stop");
        return true;
      });
      // Reaching this line means no exception was thrown at all.
      ADD_FAILURE() << "a broken document streamed";
    } catch (const XmlParseError& error) {
      EXPECT_EQ(error.line(), 3);
      EXPECT_EQ(error.sourceText(), "<album>2</alb>");
    }
    EXPECT_EQ(visits, 1);
  }

  // In a well-formed document, what the visit threw comes out after the whole document was read.
  visits = 0;
  // The return type is spelled out because the lambda only throws. Since the document holds three
  // albums and visits ends at 1, the throw stops further visits. The exception keeps its own type,
  // std::runtime_error.
  EXPECT_THROW(document.streamFromString(good, [&](const XmlNode&) -> bool { ++visits; throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(visits, 1);
}

TEST(XmlDocumentTest, NodeNamesAndListsOfEveryKind) {
  XmlDocument document;
  document.loadFromString("<r>t<![CDATA[c]]><!--m--><?p d?><e/></r>");
  const auto children = document.documentElement().childNodes();
  // The list holds five children, one of each kind, in document order.
  ASSERT_EQ(children.count(), 5u);
  const char* names[] = {"#text", "#cdata-section", "#comment", "p", "e"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(children.item(i).nodeName(), names[i]);
  // A comment's text is its content, without the delimiters.
  EXPECT_EQ(children.item(2).text(), "m");
  // An index one past the end gives a null node rather than throwing.
  EXPECT_TRUE(children.item(5).isNull());
  EXPECT_TRUE(children.item(4).nextSibling().isNull());
  EXPECT_TRUE(children.item(4).childNodes().first().isNull());
}

// Each UTF-16 code unit becomes two bytes, low byte first. For example, '<' (0x003C) becomes
// "\x3C\x00". Every character used here fits in one unit.
std::string utf16le(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

struct EncodingCase {
  const char* encoding;
  std::string xml;
  std::string name;
};

// Every row must read to the expected name through all three readers; the encoding label names the
// row in messages.
TEST(XmlDocumentTest, HonoursTheDeclaredEncoding) {
  const EncodingCase cases[] = {
      {"UTF-8", "<?xml version='1.0' encoding='UTF-8'?><r><album><name>相册</name></album></r>", "相册"},
      {"no declaration", "<r><album><name>相册</name></album></r>", "相册"},
      {"UTF-8 with BOM", "\xEF\xBB\xBF<r><album><name>相册</name></album></r>", "相册"},
      {"GB2312",
       "<?xml version=\"1.0\" encoding=\"gb2312\"?><r><album><name>\xCF\xE0\xB2\xE1\xB4\xBA\xCC\xEC</name></album></r>",
       "相册春天"},
      {"GBK", "<?xml version=\"1.0\" encoding=\"GBK\"?><r><album><name>\xE9\x46</name></album></r>", "镕"},
      {"GB18030",
       "<?xml version=\"1.0\" encoding=\"GB18030\"?><r><album><name>\x95\x32\x82\x36\xA2\xE3</name></album></r>",
       "𠀀€"},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><album><name>\xE9</name></album></r>", "é"},
      {"UTF-16LE with BOM", utf16le(u"\uFEFF<r><album><name>相</name></album></r>"), "相"},
      // The byte-order mark says how the bytes are written, whatever the declaration claims.
      {"UTF-8 BOM over a GB2312 declaration",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"gb2312\"?><r><album><name>相册</name></album></r>", "相册"},
      {"UTF-8 BOM over an ISO-8859-1 declaration",
       "\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?><r><album><name>é</name></album></r>", "é"},
      {"UTF-16LE BOM over a UTF-8 declaration",
       utf16le(u"\uFEFF<?xml version='1.0' encoding='UTF-8'?><r><album><name>相</name></album></r>"), "相"},
  };
  for (const auto& c : cases) {
#ifdef _WIN32
    // Wine's code pages lack GB18030 (54936), which Windows itself has.
    if (c.encoding == std::string("GB18030") && sys::TextDecoder::open("GB18030") == nullptr) {
      std::cout << "this system has no GB18030 converter: the GB18030 row is left out\n";
      continue;
    }
#endif
    XmlDocument document;
    try {
      // A failed load is reported with its message and the row is skipped, so the streamed and
      // record readers are not checked for that encoding.
      document.loadFromString(c.xml);
    } catch (const XmlError& error) {
      ADD_FAILURE() << c.encoding << ": " << error.what();
      continue;
    }
    EXPECT_EQ(albumRows(document), c.name + "|||") << c.encoding;
    EXPECT_EQ(streamedAlbumRowsOf(c.xml), c.name + "|||") << c.encoding << " (streamed)";
    EXPECT_EQ(recordRowsOf(c.xml), c.name + "|||") << c.encoding << " (records)";
  }
}

struct ErrorCase {
  const char* label;
  std::string xml;
  int line;
  std::string sourceText;
};

TEST(XmlDocumentTest, ParseErrorsNameReasonLineAndSourceText) {
  const std::string fiftyChinese = [] {
    std::string s;
    for (int i = 0; i < 50; ++i) s += "中";
    return s;
  }();
  // 13 ASCII characters plus 27 three-byte characters make 40 characters, or 94 bytes. This is
  // where a long source line is expected to be cut: the limit counts characters, not bytes.
  std::string fortyPrefix = "<album><name>";  // 13 characters
  for (int i = 0; i < 27; ++i) fortyPrefix += "中";
  const ErrorCase cases[] = {
      {"mismatched end tag", "<r>\n<album>\n<name>x</nam>\n</album></r>", 3, "<name>x</nam>"},
      {"long line cut at 40 characters", "<r>\r\n<album><name>" + fiftyChinese + "</nam></album></r>", 2, fortyPrefix},
      {"unclosed root", "<r>\n<album/>\n", 3, ""},
      {"text after the root", "<r/>\nrest", 2, "rest"},
      {"declared UTF-8 holding GB2312 bytes",
       "<?xml version='1.0' encoding='UTF-8'?>\n<r><name>\xCF\xE0</name></r>", 2,
       "<r><name>\xEF\xBF\xBD\xEF\xBF\xBD</name></r>"},
      {"GB2312 document shows its line as UTF-8",
       "<?xml version='1.0' encoding='GB2312'?>\n<r><name>\xCF\xE0\xB2\xE1</nome></r>", 2, "<r><name>相册</nome></r>"},
      {"undeclared prefix", "<r>\n<q:album/></r>", 2, "<q:album/></r>"},
      {"GBK document holding bytes that are no GBK", "<?xml version='1.0' encoding='GBK'?>\n<r><name>\xE7\x9B\xB8</name></r>",
       2, "<r><name>鐩\xEF\xBF\xBD</name></r>"},
      {"unknown encoding", "<?xml version='1.0' encoding='x-no-such'?>\n<r/>", 1,
       "<?xml version='1.0' encoding='x-no-such'"},
  };
  for (const auto& c : cases) {
    XmlDocument document;
    try {
      document.loadFromString(c.xml);
      ADD_FAILURE() << c.label << ": loaded";
    } catch (const XmlParseError& error) {
      EXPECT_FALSE(error.reason().empty()) << c.label;
      EXPECT_EQ(error.line(), c.line) << c.label << ": " << error.what();
      EXPECT_EQ(error.sourceText(), c.sourceText) << c.label;
      // what() must be exactly the reason, "\nLine: N\n", and the source text, in that order.
      EXPECT_EQ(std::string(error.what()),
                error.reason() + "\nLine: " + std::to_string(c.line) + "\n" + c.sourceText)
          << c.label;
      EXPECT_FALSE(document.loaded()) << c.label;
    }
    try {
      document.streamFromString(c.xml, [](const XmlNode&) { return true; });
      ADD_FAILURE() << c.label << ": streamed";
    } catch (const XmlParseError& error) {
      EXPECT_EQ(error.line(), c.line) << c.label << " (streamed)";
      EXPECT_EQ(error.sourceText(), c.sourceText) << c.label << " (streamed)";
    }
    try {
      net::readRecordList(c.xml, kAlbumShape, [](std::span<const std::string_view>) {});
      ADD_FAILURE() << c.label << ": read by records";
    } catch (const XmlParseError& error) {
      EXPECT_EQ(error.line(), c.line) << c.label << " (records)";
      EXPECT_EQ(error.sourceText(), c.sourceText) << c.label << " (records)";
      // streamedOutcome returns "parse error: " + what(). substr(13, n) drops the 13-character
      // prefix and keeps the first n characters of what(), which begin with the reason, so the
      // record reader's reason must equal the streamed one.
      EXPECT_EQ(error.reason(), streamedOutcome(c.xml).substr(13, error.reason().size())) << c.label << " (records)";
    }
  }
}

// A document whose bytes its declared encoding cannot read says so; the XML library's own
// messages about it never reach standard error.
TEST(XmlDocumentTest, BytesInvalidInTheEncodingSaySoAndPrintNothing) {
  const std::string cases[] = {
      "<?xml version='1.0' encoding='GBK'?>\n<r><album><name>\xE7\x9B\xB8</name></album></r>",
      "<?xml version=\"1.0\" encoding=\"GBK\"?><r><album><name>春天</name><desc>\xFF</desc></album></r>",
  };
  for (const std::string& xml : cases) {
    // Way 0 loads, way 1 streams and way 2 reads records. Each captures standard error separately,
    // and each must name the declared encoding as it is written, "GBK".
    for (const int way : {0, 1, 2}) {
      XmlDocument document;
      ::testing::internal::CaptureStderr();
      std::string reason;
      try {
        if (way == 1) {
          document.streamFromString(xml, [](const XmlNode&) { return true; });
        } else if (way == 2) {
          net::readRecordList(xml, kAlbumShape, [](std::span<const std::string_view>) {});
        } else {
          document.loadFromString(xml);
        }
      } catch (const XmlParseError& error) {
        reason = error.reason();
      }
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << xml;
      EXPECT_EQ(reason, "The document holds bytes that are not valid in its encoding GBK") << xml;
    }
  }
  // A document that reads well afterwards is not blamed for the one before.
  XmlDocument document;
  // This runs in the same process right after the failures, so no state left by an earlier error
  // may spoil a good read.
  document.loadFromString("<?xml version='1.0' encoding='GBK'?><r><album><name>\xCF\xE0</name></album></r>");
  EXPECT_EQ(albumRows(document), "相|||");
}

TEST(XmlDocumentTest, EmptyInputIsAnErrorAndAFailedLoadDropsTheOldDocument) {
  XmlDocument document;
  document.loadFromString("<r><album/></r>");
  // The old tree must really exist, so that the null check after the failed load means something.
  ASSERT_TRUE(document.documentElement());
  try {
    document.loadFromString("");
    ADD_FAILURE() << "an empty document loaded";
  } catch (const XmlParseError& error) {
    EXPECT_EQ(error.reason(), "The document is empty");
  }
  EXPECT_FALSE(document.loaded());
  EXPECT_TRUE(document.documentElement().isNull());
  // The document is reloaded first, so that a failed stream is also seen to drop a loaded
  // document.
  document.loadFromString("<r><album/></r>");
  try {
    document.streamFromString("", [](const XmlNode&) { return true; });
    ADD_FAILURE() << "an empty document streamed";
  } catch (const XmlParseError& error) {
    EXPECT_EQ(error.reason(), "The document is empty");
  }
  EXPECT_FALSE(document.loaded());
}

// Every case runs on both transports of the client.
class XmlDocumentFromUrlTest : public ::testing::TestWithParam<test_support::HttpTransport> {
 protected:
  // The transport comes from the test parameter. The one-second stall timeout lets the ten-second
  // stalled response fail quickly.
  void SetUp() override {
    options_ = test_support::onTransport(options_, GetParam());
    options_.stallTimeout = std::chrono::seconds(1);
    options_.connectTimeout = std::chrono::milliseconds(2000);
  }
  net::HttpOptions options_;
  test_support::HttpTestServer server_;
};

TEST_P(XmlDocumentFromUrlTest, LoadsOverHttpAndFollowsRedirects) {
  // The body declares gb2312, so the encoding is also read from bytes that arrive over HTTP.
  server_.serve("/10001/16", "<?xml version='1.0' encoding='gb2312'?><r><album><name>\xCF\xE0</name></album></r>");
  server_.serveRedirect("/moved/16", "/10001/16");
  net::HttpClient client(options_);
  XmlDocument document;
  // The request goes to the redirecting path, and the rows come from "/10001/16".
  document.loadFromUrl(server_.url("/moved/16"), client);
  EXPECT_EQ(albumRows(document), "相|||");
}

TEST_P(XmlDocumentFromUrlTest, FetchFailuresBecomeParseErrorsWithLineZero) {
  server_.serveStatus("/missing", 404, "<r><album><name>not a list</name></album></r>");
  server_.serveStalled("/stalled", "<r>", std::chrono::seconds(10));
  server_.serveTruncated("/truncated", "<r><album/>", 100);
  net::HttpClient client(options_);
  for (const char* path : {"/missing", "/stalled", "/truncated"}) {
    XmlDocument document;
    try {
      document.loadFromUrl(server_.url(path), client);
      ADD_FAILURE() << path << " loaded";
    } catch (const XmlParseError& error) {
      EXPECT_EQ(error.line(), 0) << path;
      EXPECT_EQ(error.sourceText(), "") << path;
      EXPECT_FALSE(error.reason().empty()) << path;
    }
    EXPECT_FALSE(document.loaded()) << path;
  }
}

TEST_P(XmlDocumentFromUrlTest, ADocumentBeyondTheSizeLimitIsRefused) {
  std::string big = "<r>";
  // Each album is 29 bytes, so the body is 3 + 2900 + 4 = 2907 bytes: over the 1000-byte limit and
  // under 10000.
  for (int i = 0; i < 100; ++i) big += "<album><name>N</name></album>";
  server_.serve("/big", big + "</r>");
  options_.maxBodyBytes = 1000;
  net::HttpClient client(options_);
  XmlDocument document;
  EXPECT_THROW(document.loadFromUrl(server_.url("/big"), client), XmlParseError);
  options_.maxBodyBytes = 10000;
  // The same client and document are reused, so a refused load must not block the next one.
  client.setOptions(options_);
  document.loadFromUrl(server_.url("/big"), client);
  EXPECT_EQ(document.documentElement().childNodes().count(), 100u);
}

// The documents point at the server's secret through an external entity, an external DTD, an
// external parameter entity and a local file. Whether each yields rows or an error, the secret
// must not appear and the server must record no hit.
TEST_P(XmlDocumentFromUrlTest, NeverFetchesExternalDtdsOrEntities) {
  server_.serve("/secret", "TOP SECRET");
  server_.serve("/evil.dtd", "<!ENTITY leak SYSTEM 'http://127.0.0.1/secret'>");
  const std::string secret = server_.url("/secret");
  const std::string documents[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM '" + secret + "'>]><r><album><name>&x;</name></album></r>",
      "<!DOCTYPE r SYSTEM '" + server_.url("/evil.dtd") + "'><r><album><name>N</name></album></r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM '" + server_.url("/evil.dtd") + "'> %p;]><r><album/></r>",
      "<!DOCTYPE r [<!ENTITY x SYSTEM 'file:///etc/hostname'>]><r><album><name>&x;</name></album></r>",
  };
  for (const auto& xml : documents) {
    XmlDocument document;
    std::string rows;
    try {
      document.loadFromString(xml);
      rows = albumRows(document);
    } catch (const XmlError& error) {
      rows = error.what();
    }
    EXPECT_EQ(rows.find("SECRET"), std::string::npos) << xml;
  }
  EXPECT_EQ(server_.hits("/secret"), 0);
  EXPECT_EQ(server_.hits("/evil.dtd"), 0);
}

// A web page is never the document asked for: one that begins as an HTML document, or one its
// server calls a web page that is no well-formed XML, fails with that reason, loaded or
// streamed. An XML document that its server mislabels as a web page still loads.
TEST_P(XmlDocumentFromUrlTest, AWebPageIsNoDocument) {
  // The reason names text/html only when the server declared that type. An HTML root is recognised
  // whatever its case and namespace, even after a byte-order mark, declaration and comment, while
  // a root such as "htmlish" loads.
  const std::string page = "The server sent a web page (text/html) instead of an XML document";
  const std::string untyped = "The server sent a web page instead of an XML document";
  const struct {
    const char* body;
    const char* type;
    std::string failure;  // empty: it loads
  } cases[] = {
      {"<!DOCTYPE html>\n<html><head><meta charset=utf-8><title>Login</title></head><body>", "text/html", page},
      {"<p>Service unavailable", "text/html; charset=utf-8", page},
      {"<html><body><h1>Not here</h1></body></html>", "application/xml", untyped},
      {"\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- generated -->\n<HTML xmlns='http://www.w3.org/1999/xhtml'><body/></HTML>",
       "text/xml", untyped},
      {"<!doctype HTML><html/>", "", untyped},
      {"<list><album><id>V1</id></album></list>", "text/html", ""},
      {"<htmlish><album><id>V1</id></album></htmlish>", "text/xml", ""},
  };
  net::HttpClient client(options_);
  for (const auto& c : cases) {
    // The route is replaced for each case. Capturing c by reference works because both requests
    // finish within the same iteration.
    server_.route("/6/16", [&](const httplib::Request&, httplib::Response& response) {
      response.set_content(c.body, c.type);
      // set_content sets a Content-Type header, so the untyped case erases it to send none.
      if (c.type[0] == '\0') response.headers.erase("Content-Type");
    });
    XmlDocument document;
    std::string loaded, streamed;
    try {
      document.loadFromUrl(server_.url("/6/16"), client);
    } catch (const XmlParseError& error) {
      loaded = error.reason();
      EXPECT_EQ(error.line(), 0) << c.body;
    }
    try {
      document.streamFromUrl(server_.url("/6/16"), client, [](const XmlNode&) { return true; });
    } catch (const XmlParseError& error) {
      streamed = error.reason();
    }
    EXPECT_EQ(loaded, c.failure) << c.body;
    EXPECT_EQ(streamed, c.failure) << c.body;
  }
}

// Every TEST_P runs once for each transport in kHttpTransports, named by httpTransportName.
INSTANTIATE_TEST_SUITE_P(Transports, XmlDocumentFromUrlTest, test_support::kHttpTransports,
                         test_support::httpTransportName);

TEST(XmlDocumentFileTest, LoadsFromAFileAndReportsAMissingOne) {
  // The process id in the name keeps runs of the test at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("albumora_xml_document_test_" + std::to_string(::getpid()) + ".xml");
  // The temporary stream is flushed and closed at the end of this statement, before the file is
  // read.
  std::ofstream(path) << "<r><album><name>F</name></album></r>";
  XmlDocument document;
  document.loadFromFile(test_support::nativeText(path));
  EXPECT_EQ(albumRows(document), "F|||");
  std::filesystem::remove(path);
  // Once the file is removed, the load must fail with a parse error.
  EXPECT_THROW(document.loadFromFile(test_support::nativeText(path)), XmlParseError);
}

}  // namespace
