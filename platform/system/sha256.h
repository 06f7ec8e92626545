// SHA-256 digests of byte streams, from a well-kept cryptographic library: Nettle on Linux
// (linked statically), the system's CNG primitives (bcrypt) on Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sys {

// A digest being computed: add the bytes in any number of pieces, then take the digest once.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void add(std::string_view bytes);
  // The digest as 64 lower-case hex digits. The object takes no more bytes afterwards.
  std::string hexDigest();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The digest of bytes, as 64 lower-case hex digits.
std::string sha256Hex(std::string_view bytes);

// A file's size and digest, read from its first byte to its last.
struct FileDigest {
  std::uint64_t size = 0;
  std::string sha256;
};
// Throws std::system_error when the file cannot be opened or read.
FileDigest digestFile(const std::filesystem::path& path);

}  // namespace sys
