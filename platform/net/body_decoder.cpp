#include "platform/net/body_decoder.h"

#include <zlib.h>

#include <vector>

#include "platform/net/http_client.h"
#include "platform/net/http_text.h"

namespace net {
namespace {

// zlib's window bits: gzip or zlib data told apart by its header; raw deflate data.
constexpr int kGzipOrZlib = 15 + 32;
constexpr int kRawDeflate = -15;

}  // namespace

struct BodyDecoder::Stream {
  z_stream z{};
  bool started = false;  // inflateInit2 ran
  bool ended = false;
  bool deflate = false;  // "deflate": zlib data, or raw deflate data from servers that send that
  std::string pending;   // the first byte of a deflate body, until its second tells the kind
  std::vector<unsigned char> out = std::vector<unsigned char>(64 * 1024);
  ~Stream() {
    if (started) inflateEnd(&z);
  }
  void start(int windowBits) {
    if (inflateInit2(&z, windowBits) != Z_OK) throw HttpError("The compressed body could not be unpacked");
    started = true;
  }
};

bool BodyDecoder::handles(std::string_view coding) {
  const std::string name = asciiLower(coding);
  return name == "gzip" || name == "x-gzip" || name == "deflate";
}

BodyDecoder::BodyDecoder(std::string_view coding) : stream_(std::make_unique<Stream>()) {
  stream_->deflate = asciiLower(coding) == "deflate";
  if (!stream_->deflate) stream_->start(kGzipOrZlib);
}

BodyDecoder::~BodyDecoder() = default;

void BodyDecoder::decode(std::string_view piece, const Output& out) {
  Stream& s = *stream_;
  std::string joined;
  if (!s.started) {
    // A zlib header is two bytes whose 16-bit value is a multiple of 31, with method 8.
    joined = s.pending + std::string(piece);
    if (joined.size() < 2) {
      s.pending = joined;
      return;
    }
    const auto first = static_cast<unsigned char>(joined[0]);
    const auto second = static_cast<unsigned char>(joined[1]);
    s.start((first & 0x0F) == 8 && (first * 256 + second) % 31 == 0 ? kGzipOrZlib : kRawDeflate);
    s.pending.clear();
    piece = joined;
  }
  // Whatever follows the end of the packed data is not part of the body.
  if (s.ended || piece.empty()) return;
  s.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
  s.z.avail_in = static_cast<uInt>(piece.size());
  do {
    s.z.next_out = s.out.data();
    s.z.avail_out = static_cast<uInt>(s.out.size());
    const int result = inflate(&s.z, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
      throw HttpError("The compressed body is damaged");
    }
    s.ended = result == Z_STREAM_END;
    const std::size_t made = s.out.size() - s.z.avail_out;
    if (made > 0) out(std::string_view(reinterpret_cast<const char*>(s.out.data()), made));
    if (result == Z_BUF_ERROR && made == 0) break;
  } while ((s.z.avail_in > 0 || s.z.avail_out == 0) && !s.ended);
}

void BodyDecoder::finish() const {
  // An empty body has nothing to unpack.
  const bool empty = stream_->z.total_in == 0 && stream_->pending.empty();
  if (!stream_->ended && !empty) throw HttpError("The compressed body is cut short");
}

}  // namespace net
