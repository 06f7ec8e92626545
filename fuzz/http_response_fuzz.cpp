// Feeds arbitrary bytes to the HTTP response parser as the connection would hand them over:
// in pieces of a size the first byte picks, and then all at once. Bad input must end in
// HttpError, never in a crash, and the pieces must not change the outcome: the same status,
// body and bytes taken, or the same error. A body the parser accepts is also unpacked as gzip
// and as deflate, which must fail cleanly too. The input is read as an HTTP date as well.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/body_decoder.h"
#include "platform/net/http_date.h"
#include "platform/net/http_client.h"
#include "platform/net/http_response_parser.h"

namespace {

struct Outcome {
  std::string result;  // status, keep-alive and bytes taken, or the error
  std::string body;
};

Outcome parse(std::string_view input, std::size_t pieceBytes) {
  Outcome outcome;
  net::HttpResponseParser parser;
  try {
    std::size_t used = 0;
    for (std::size_t at = 0; at < input.size() && !parser.complete(); at += pieceBytes) {
      used += parser.feed(input.substr(at, pieceBytes), [&](std::string_view piece) { outcome.body += piece; });
    }
    if (!parser.complete()) parser.finishAtEnd();
    outcome.result = std::to_string(parser.head().status) + " " + (parser.keepsConnection() ? "keep " : "close ") +
                     std::to_string(used);
  } catch (const net::HttpError& error) {
    outcome.result = std::string("error ") + error.what();
    outcome.body.clear();
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pieceBytes = std::size_t(data[0]) + 1;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Outcome inPieces = parse(input, pieceBytes);
  const Outcome whole = parse(input, input.size() + 1);
  if (inPieces.result != whole.result || inPieces.body != whole.body) std::abort();
  // The same bytes as a header's date: a date or nothing, inside the years it reads.
  if (const auto date = net::parseHttpDate(input)) {
    const auto days = std::chrono::floor<std::chrono::days>(*date);
    const int year = int(std::chrono::year_month_day(days).year());
    if (year < 1900 || year > 2199) std::abort();
  }
  for (const char* coding : {"gzip", "deflate"}) {
    try {
      net::BodyDecoder decoder(coding);
      std::size_t unpacked = 0;
      for (std::size_t at = 0; at < whole.body.size(); at += pieceBytes) {
        decoder.decode(std::string_view(whole.body).substr(at, pieceBytes), [&](std::string_view out) {
          unpacked += out.size();
          if (unpacked > (std::size_t(64) << 20)) throw net::HttpError("too large");
        });
      }
      decoder.finish();
    } catch (const net::HttpError&) {
    }
  }
  return 0;
}
