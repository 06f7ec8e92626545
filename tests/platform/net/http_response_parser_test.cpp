/*
 * Checks the HTTP/1.x response parser by feeding it whole responses in pieces through one helper,
 * which gathers status, body, connection reuse, unread bytes or the error message. Each case runs
 * at several piece sizes, so a line break, a chunk size or a length can be split across calls to
 * feed. Framing cases expect no error and exact results, head reading checks field lookup, and
 * refusals are matched by a part of the error message. Calls go feed until complete, then
 * finishAtEnd when the connection closed, then head and keepsConnection.
 */
#include "platform/net/http_response_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/net/http_client.h"

namespace {

using net::HttpResponseParser;
using namespace std::string_literals;

// What reading a whole response gave: status, body, whether the connection stays usable, and
// the bytes left after the response; or the error.
struct Outcome {
  long status = 0;
  std::string body;
  bool keepsConnection = false;
  // Input bytes the parser never took: pieces left unfed after it completed, plus any part of the
  // last piece that feed did not count as used.
  std::size_t leftOver = 0;
  // Either the HttpError message, or "incomplete" when the parser ended without a whole response
  // and without throwing.
  std::string error;
};

// Reads input in pieces of pieceBytes; endOfStream tells the parser the connection closed after.
Outcome read(const std::string& input, std::size_t pieceBytes, bool endOfStream) {
  Outcome outcome;
  HttpResponseParser parser;
  try {
    std::size_t used = 0;
    // Feeding stops once the response is complete, so bytes after it are never handed to the
    // parser; with pieces of one byte, "abEXTRA" stops after "b" and leaves 5.
    for (std::size_t at = 0; at < input.size() && !parser.complete(); at += pieceBytes) {
      const std::string_view piece = std::string_view(input).substr(at, pieceBytes);
      // feed may return fewer bytes than the piece when the response ends inside it; summing its
      // results lets leftOver count those bytes too.
      used += parser.feed(piece, [&](std::string_view body) { outcome.body += body; });
    }
    outcome.leftOver = input.size() - used;
    // Only a closed connection may end a body read to the close, or turn a cut-short response into
    // an error; without it such input stays incomplete.
    if (endOfStream) parser.finishAtEnd();
    if (!parser.complete()) outcome.error = "incomplete";
    // Read even after an incomplete parse, so a status is reported whenever the head was read.
    outcome.status = parser.head().status;
    outcome.keepsConnection = parser.keepsConnection();
  } catch (const net::HttpError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

struct FramingCase {
  const char* label;
  std::string input;
  bool endOfStream;
  long status;
  std::string body;
  bool keepsConnection;
  std::size_t leftOver;
};

// Every framing a server may use must give the same status, body, reuse and leftover at each piece
// size.
TEST(HttpResponseParserTest, FramesBodiesInEveryWayAServerMay) {
  const FramingCase cases[] = {
      {"sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, 200, "hello", true, 0},
      {"sized, bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 2\n\nhi", false, 200, "hi", true, 0},
      {"empty sized body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, 200, "", true, 0},
      {"repeated equal lengths", "HTTP/1.1 200 OK\r\nContent-Length: 3, 3\r\nContent-Length: 3\r\n\r\nabc", false, 200,
       "abc", true, 0},
      {"bytes after the body are not taken", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nabEXTRA", false, 200, "ab",
       true, 5},
      {"chunked with extension and trailer",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n5;x=y\r\nhello\r\nA\r\n, world!!!\r\n0\r\nT: v\r\n\r\n", false,
       200, "hello, world!!!", true, 0},
      {"read to the end of the connection", "HTTP/1.1 200 OK\r\n\r\nuntil close", true, 200, "until close", false, 0},
      {"HTTP/1.0 closes by default", "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx", false, 200, "x", false, 0},
      {"HTTP/1.0 keep-alive", "HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 1\r\n\r\nx", false, 200, "x",
       true, 0},
      {"Connection: close", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx", false, 200, "x", false,
       0},
      {"interim answers skipped",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\nHTTP/1.1 404 Not Found\r\n"
       "Content-Length: 4\r\n\r\ngone",
       false, 404, "gone", true, 0},
      {"204 has no body", "HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n", false, 204, "", true, 0},
      {"304 has no body", "HTTP/1.1 304 Not Modified\r\n\r\n", false, 304, "", true, 0},
      {"no reason phrase", "HTTP/1.1 302\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n", false, 302, "", true, 0},
      {"folded header value", "HTTP/1.1 200 OK\r\nX: a\r\n  b\r\nContent-Length: 1\r\n\r\nz", false, 200, "z", true, 0},
  };
  for (const FramingCase& c : cases) {
    // Pieces of 1 split every line ending and length across calls, 3 splits them at other offsets,
    // and 1 MiB hands over each input in one call.
    for (const std::size_t pieceBytes : {std::size_t(1), std::size_t(3), std::size_t(1) << 20}) {
      const Outcome outcome = read(c.input, pieceBytes, c.endOfStream);
      const std::string where = std::string(c.label) + ", pieces of " + std::to_string(pieceBytes);
      EXPECT_EQ(outcome.error, "") << where;
      EXPECT_EQ(outcome.status, c.status) << where;
      EXPECT_EQ(outcome.body, c.body) << where;
      EXPECT_EQ(outcome.keepsConnection, c.keepsConnection) << where;
      // Nonzero only in the "EXTRA" case; a completed response must leave the connection
      // positioned at the next one.
      EXPECT_EQ(outcome.leftOver, c.leftOver) << where;
    }
  }
}

// Field lookups use lower-case names and return trimmed values; both Set-Cookie lines, in any
// case, come back joined with ", ", and an absent field is nullopt.
TEST(HttpResponseParserTest, TheHeadIsReadWithNamesInLowerCaseAndRepeatsJoined) {
  HttpResponseParser parser;
  const std::string input =
      "HTTP/1.1 301 Moved\r\nLocation:  /new  \r\nSet-Cookie: a\r\nSET-COOKIE: b\r\nContent-Length: 0\r\n\r\n";
  // A head with Content-Length 0 completes in one call that takes every byte.
  EXPECT_EQ(parser.feed(input, [](std::string_view) {}), input.size());
  ASSERT_TRUE(parser.complete());
  EXPECT_EQ(parser.head().field("location"), "/new");
  EXPECT_EQ(parser.head().field("set-cookie"), "a, b");
  EXPECT_EQ(parser.head().field("etag"), std::nullopt);
  EXPECT_EQ(parser.announcedLength(), 0u);
}

struct ErrorCase {
  const char* label;
  std::string input;
  bool endOfStream;
  // Matched as a substring, so the cases do not depend on the full wording of each message.
  std::string error;  // a part of the message
};

TEST(HttpResponseParserTest, RefusesWhatItCannotReadSafely) {
  // One byte over the line bound, so the line alone is refused while the head stays short.
  const std::string longLine(HttpResponseParser::kMaxLineBytes + 1, 'a');
  std::string manyHeaders = "HTTP/1.1 200 OK\r\n";
  while (manyHeaders.size() <= HttpResponseParser::kMaxHeadBytes) manyHeaders += "X-Filler: " + std::string(1000, 'f') + "\r\n";
  const ErrorCase cases[] = {
      {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, "no HTTP/1.x status line"},
      {"HTTP/2 preface", "HTTP/2 200\r\n\r\n", false, "no HTTP/1.x status line"},
      {"status not three digits", "HTTP/1.1 20 OK\r\n\r\n", false, "no HTTP/1.x status line"},
      {"status out of range", "HTTP/1.1 700 Odd\r\n\r\n", false, "the status 700"},
      {"empty first line", "\r\nHTTP/1.1 200 OK\r\n\r\n", false, "no HTTP/1.x status line"},
      {"switch of protocols", "HTTP/1.1 101 Switching\r\nUpgrade: x\r\n\r\n", false, "switch of protocols"},
      {"header without colon", "HTTP/1.1 200 OK\r\nNoColon\r\n\r\n", false, "malformed header line"},
      {"blank before colon", "HTTP/1.1 200 OK\r\nName : v\r\n\r\n", false, "malformed header line"},
      {"fold without header", "HTTP/1.1 200 OK\r\n folded\r\n\r\n", false, "continued header line"},
      {"NUL in a header", "HTTP/1.1 200 OK\r\nX: a\0b\r\n\r\n"s, false, "control character"},
      {"over-long line", "HTTP/1.1 200 OK\r\nX: " + longLine + "\r\n\r\n", false, "header line longer"},
      {"over-long head", manyHeaders + "\r\n", false, "header block longer"},
      {"conflicting lengths", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", false,
       "conflicting Content-Length"},
      {"length no number", "HTTP/1.1 200 OK\r\nContent-Length: 12a\r\n\r\n", false, "no number"},
      {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, "no number"},
      {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", false, "too large"},
      {"chunked and sized", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n", false,
       "both Transfer-Encoding and Content-Length"},
      {"unknown transfer coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", false,
       "unsupported transfer coding gzip"},
      {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, "malformed chunk size"},
      {"chunk size too large", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n", false,
       "chunk size too large"},
      {"chunk longer than announced", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", false,
       "chunk longer"},
      {"closed before answering", "", true, "without answering"},
      {"closed in the head", "HTTP/1.1 200 OK\r\nContent-Le", true, "before the end of its headers"},
      {"sized body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, "before the whole body"},
      {"chunked body cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabc", true,
       "before the whole body"},
      {"closed before the last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", true,
       "before the whole body"},
  };
  // Piece sizes 1 and 1 MiB test that a refusal does not depend on how the bytes arrive; a case
  // that only stalls reports "incomplete" and fails the match.
  for (const ErrorCase& c : cases) {
    for (const std::size_t pieceBytes : {std::size_t(1), std::size_t(1) << 20}) {
      const Outcome outcome = read(c.input, pieceBytes, c.endOfStream);
      EXPECT_NE(outcome.error.find(c.error), std::string::npos)
          << c.label << ", pieces of " << pieceBytes << ": " << outcome.error;
    }
  }
}

}  // namespace
