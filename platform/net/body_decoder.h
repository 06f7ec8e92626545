// Unpacks a body sent with Content-Encoding gzip or deflate (zlib), piece by piece, so that a
// document can be read as it arrives; the caller bounds what comes out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace net {

class BodyDecoder {
 public:
  using Output = std::function<void(std::string_view)>;

  // Whether a body in this Content-Encoding (one coding, any case) can be unpacked.
  static bool handles(std::string_view coding);

  explicit BodyDecoder(std::string_view coding);
  ~BodyDecoder();
  BodyDecoder(const BodyDecoder&) = delete;
  BodyDecoder& operator=(const BodyDecoder&) = delete;

  // Unpacks the next piece of the body into out. Throws HttpError for damaged data.
  void decode(std::string_view piece, const Output& out);
  // The body ended: throws HttpError unless the packed data ended too.
  void finish() const;

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

}  // namespace net
