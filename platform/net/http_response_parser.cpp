/*
 * Reads an HTTP/1.x response in pieces through a state machine that keeps its progress in state_.
 * feed either gathers bytes into line_ through gatherLine and hands each complete line to the
 * handler for the current state, or in a body state passes bytes straight to the body callback.
 * The blank line that ends a final head calls startBody, which picks the framing from Connection,
 * Transfer-Encoding and Content-Length. finishAtEnd must be called when the connection closes, to
 * complete a body that runs to the end or to report what was missing. headBytes_ keeps growing
 * across interim heads and the trailer.
 */
#include "platform/net/http_response_parser.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/net/http_client.h"
#include "platform/net/http_text.h"

namespace net {
namespace {

const std::string kNotValid = "The server's answer is not valid HTTP: ";

// Every parse failure throws an HttpError whose text starts with kNotValid.
[[noreturn]] void invalid(const std::string& what) { throw HttpError(kNotValid + what); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The characters of a header name (RFC 9110's token).
bool isTokenChar(char c) {
  // The cast to unsigned char keeps bytes above 127 valid input for isalnum.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A Content-Length: one or more copies of one decimal number.
std::uint64_t parseContentLength(std::string_view value) {
  // listItems drops empty items, so a value of only commas or blanks gives no items and is
  // rejected.
  const std::vector<std::string> items = listItems(value);
  if (items.empty()) invalid("an empty Content-Length");
  std::optional<std::uint64_t> length;
  for (const std::string& item : items) {
    std::uint64_t number = 0;
    for (const char c : item) {
      if (c < '0' || c > '9') invalid("a Content-Length that is no number");
      // The test runs before the multiply, so number*10+9 never exceeds INT64_MAX and the length
      // always fits a signed 64-bit value.
      if (number > (std::uint64_t(std::numeric_limits<std::int64_t>::max()) - 9) / 10) invalid("a Content-Length too large");
      number = number * 10 + std::uint64_t(c - '0');
    }
    // Repeats of one number, such as "5, 5" or two Content-Length lines joined by field(), are
    // accepted. "5, 6" is rejected.
    if (length && *length != number) invalid("conflicting Content-Length values");
    length = number;
  }
  // items is not empty here, so length has been set.
  return *length;
}

}  // namespace

std::optional<std::string> HttpResponseHead::field(std::string_view name) const {
  std::optional<std::string> value;
  for (const auto& [fieldName, fieldValue] : fields) {
    // Names are compared exactly, so the lookup must use the lower-case name that takeHeadLine
    // stores.
    if (fieldName != name) continue;
    value = value ? *value + ", " + fieldValue : fieldValue;
  }
  return value;
}

HttpError HttpResponseParser::lineTooLong() {
  return HttpError(kNotValid + "a header line longer than " + std::to_string(kMaxLineBytes) + " bytes");
}

HttpError HttpResponseParser::headTooLong() {
  return HttpError(kNotValid + "a header block longer than " + std::to_string(kMaxHeadBytes) + " bytes");
}

bool HttpResponseParser::gatherLine(std::string_view& input, std::size_t& used) {
  const std::size_t end = input.find('\n');
  const std::size_t take = end == std::string_view::npos ? input.size() : end;
  // line_ never grows past kMaxLineBytes, so the subtraction cannot wrap. The bound also covers a
  // line split across several feeds.
  if (take > kMaxLineBytes - line_.size()) throw lineTooLong();
  const bool counted = state_ == State::Head || state_ == State::Trailer;
  // The +1 counts the line break before it arrives, so a block is refused at its bound even while
  // a line is still partial.
  if (counted && take + 1 > kMaxHeadBytes - headBytes_) throw headTooLong();
  if (counted) headBytes_ += take + (end == std::string_view::npos ? 0 : 1);
  line_.append(input.substr(0, take));
  used += end == std::string_view::npos ? take : take + 1;
  if (end == std::string_view::npos) return false;
  // Both CRLF and a bare LF end a line.
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  // A CR left inside the line, or a NUL byte, rejects the response.
  if (line_.find_first_of(std::string_view("\r\0", 2)) != std::string::npos) invalid("a control character in a line");
  return true;
}

std::size_t HttpResponseParser::feed(std::string_view input, const BodyPiece& body) {
  std::size_t used = 0;
  // started_ lets finishAtEnd tell "closed without answering" from "cut short".
  if (!input.empty()) started_ = true;
  // The loop stops at Done, so bytes of a following response stay unused, and the smaller return
  // value tells the caller where they begin.
  while (used < input.size() && state_ != State::Done) {
    std::string_view rest = input.substr(used);
    switch (state_) {
      case State::Sized:
      case State::ChunkData: {
        // At most the bytes the body or chunk still owes are consumed. state_ moves on before the
        // callback runs.
        const std::size_t count = std::size_t(std::min<std::uint64_t>(remaining_, rest.size()));
        used += count;
        remaining_ -= count;
        // A sized body is done after its last byte. A chunk still needs the line break that
        // follows it.
        if (remaining_ == 0) state_ = state_ == State::Sized ? State::Done : State::ChunkDataEnd;
        body(rest.substr(0, count));
        break;
      }
      case State::ToEnd:
        used += rest.size();
        body(rest);
        break;
      default: {
        // A partial line stays in line_ with all of rest consumed, so the loop ends and the next
        // feed continues the line.
        if (!gatherLine(rest, used)) break;
        // line_ is emptied before the handler runs, ready for the next line.
        const std::string line = std::exchange(line_, std::string());
        if (state_ == State::Head) {
          takeHeadLine(line);
        } else if (state_ == State::ChunkSize) {
          takeChunkSizeLine(line);
        } else if (state_ == State::ChunkDataEnd) {
          // The line after chunk data must be empty. Any bytes there mean the chunk ran past its
          // size.
          if (!line.empty()) invalid("a chunk longer than its announced size");
          state_ = State::ChunkSize;
        } else {
          takeTrailerLine(line);
        }
      }
    }
  }
  return used;
}

void HttpResponseParser::takeHeadLine(std::string_view line) {
  // For example, "HTTP/1.1 200 OK" gives minor 1 and status 200, and a bare "HTTP/1.1 204" of 12
  // bytes is accepted.
  if (!statusSeen_) {
    // "HTTP/1.x 200 reason"; the reason may be empty or missing.
    if (line.size() < 12 || !line.starts_with("HTTP/1.") || !std::isdigit(static_cast<unsigned char>(line[7])) ||
        line[8] != ' ' || !std::all_of(line.begin() + 9, line.begin() + 12, [](char c) { return c >= '0' && c <= '9'; }) ||
        (line.size() > 12 && line[12] != ' ')) {
      invalid("no HTTP/1.x status line");
    }
    // Any minor digit other than 0, such as in HTTP/1.9, is treated as 1.
    head_.versionMinor = line[7] == '0' ? 0 : 1;
    head_.status = std::stol(std::string(line.substr(9, 3)));
    // The three digits allow 000 to 999, but only 100 to 599 are accepted.
    if (head_.status < 100 || head_.status > 599) invalid("the status " + std::to_string(head_.status));
    statusSeen_ = true;
    return;
  }
  if (line.empty()) {
    if (head_.status >= 200) {
      startBody();
      return;
    }
    // An interim answer: the real one follows. Its bytes stay counted, so that a server
    // sending interim answers without end is stopped by the bound on the head.
    if (head_.status == 101) invalid("a switch of protocols that was not asked for");
    // headBytes_ is not reset here. Only the head and the status flag start over for the next
    // status line.
    head_ = HttpResponseHead{};
    statusSeen_ = false;
    return;
  }
  if (isBlank(line.front())) {
    // A value continued on the next line (obsolete folding) joins the value with one blank.
    if (head_.fields.empty()) invalid("a continued header line without a header");
    std::string& value = head_.fields.back().second;
    // The blank is left out when the value so far is empty.
    value += value.empty() ? "" : " ";
    value += trimBlanks(line);
    return;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !std::all_of(line.begin(), line.begin() + std::ptrdiff_t(colon), isTokenChar)) {
    invalid("a malformed header line");
  }
  // Names are stored lower-cased, which is what field() and startBody look them up by.
  head_.fields.emplace_back(asciiLower(line.substr(0, colon)), std::string(trimBlanks(line.substr(colon + 1))));
}

void HttpResponseParser::startBody() {
  const std::vector<std::string> connection = listItems(head_.field("connection").value_or(""));
  const auto says = [&](const char* token) { return std::find(connection.begin(), connection.end(), token) != connection.end(); };
  // close always ends reuse. HTTP/1.1 keeps the connection by default, and 1.0 only with
  // keep-alive. listItems lower-cases, so "Keep-Alive" also counts.
  keepAlive_ = !says("close") && (head_.versionMinor >= 1 || says("keep-alive"));

  const std::optional<std::string> transferEncoding = head_.field("transfer-encoding");
  const std::optional<std::string> contentLength = head_.field("content-length");
  // This check comes before any length or coding is read, so a 204 or 304 ends with no body
  // whatever those headers say, and they go unchecked.
  if (head_.status == 204 || head_.status == 304) {
    state_ = State::Done;
    return;
  }
  if (transferEncoding) {
    if (contentLength) invalid("both Transfer-Encoding and Content-Length");
    const std::vector<std::string> codings = listItems(*transferEncoding);
    for (const std::string& coding : codings) {
      if (coding != "chunked") invalid("the unsupported transfer coding " + coding);
    }
    // Only a single "chunked" passes. "chunked, chunked" has two items and is rejected.
    if (codings.size() != 1) invalid("the transfer coding " + *transferEncoding);
    state_ = State::ChunkSize;
    return;
  }
  if (contentLength) {
    announced_ = parseContentLength(*contentLength);
    remaining_ = *announced_;
    // A zero length completes the response at once, with no call to the body callback.
    state_ = remaining_ == 0 ? State::Done : State::Sized;
    return;
  }
  // No length: the body is all that comes until the server closes the connection.
  keepAlive_ = false;
  state_ = State::ToEnd;
}

void HttpResponseParser::takeChunkSizeLine(std::string_view line) {
  std::uint64_t size = 0;
  std::size_t digits = 0;
  for (; digits < line.size() && std::isxdigit(static_cast<unsigned char>(line[digits])) != 0; ++digits) {
    // Fifteen hex digits at most, leading zeros included, keeps size within 60 bits. A sixteenth
    // digit fails.
    if (digits == 15) invalid("a chunk size too large");
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[digits])));
    size = size * 16 + std::uint64_t(c <= '9' ? c - '0' : c - 'a' + 10);
  }
  const std::string_view after = trimBlanks(line.substr(digits));
  // Anything after ';' (chunk extensions) is ignored. Other text after the digits is rejected.
  if (digits == 0 || (!after.empty() && after.front() != ';')) invalid("a malformed chunk size");
  remaining_ = size;
  // A zero-size chunk ends the data and leads into the trailer.
  state_ = size == 0 ? State::Trailer : State::ChunkData;
}

void HttpResponseParser::takeTrailerLine(std::string_view line) {
  // Trailer fields carry nothing the client uses.
  if (line.empty()) state_ = State::Done;
}

void HttpResponseParser::finishAtEnd() {
  if (state_ == State::ToEnd) state_ = State::Done;
  if (state_ == State::Done) return;
  // No byte ever arrived, so the close is reported as Reset.
  if (!started_) throw HttpError("The server closed the connection without answering", HttpFailure::Reset);
  if (state_ == State::Head) {
    throw HttpError("The server closed the connection before the end of its headers", HttpFailure::Reset);
  }
  // The close came in a body state: mid-body, mid-chunk, at a chunk size line or in the trailer.
  throw HttpError("The server closed the connection before the whole body arrived", HttpFailure::CutShort);
}

}  // namespace net
