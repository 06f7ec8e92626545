// SHA-256 against the published test vectors (FIPS 180-2 examples and the empty text), in one
// piece and in pieces, and of a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/sha256.h"

namespace {

// One test vector: the input text and its expected digest in lowercase hex.
struct Vector {
  std::string text;
  const char* digest;
};

const Vector kVectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, KnownVectorsWholeAndInPieces) {
  for (const Vector& vector : kVectors) {
    EXPECT_EQ(sys::sha256Hex(vector.text), vector.digest) << vector.text.substr(0, 20);
    sys::Sha256 pieces;
    // Adding 7 bytes at a time makes pieces cross the 64-byte block edges at changing positions;
    // for the empty text add is never called at all.
    for (std::size_t at = 0; at < vector.text.size(); at += 7) pieces.add(std::string_view(vector.text).substr(at, 7));
    EXPECT_EQ(pieces.hexDigest(), vector.digest);
  }
}

TEST(Sha256, FileDigestAndSize) {
  const auto path = std::filesystem::temp_directory_path() / ("sha256_test_" + std::to_string(::getpid()));
  std::ofstream(path, std::ios::binary) << std::string(200000, 'a');  // more than one read
  const sys::FileDigest digest = sys::digestFile(path);
  EXPECT_EQ(digest.size, 200000u);
  EXPECT_EQ(digest.sha256, sys::sha256Hex(std::string(200000, 'a')));
  // Once the file is removed, the same path must raise std::system_error instead of giving a
  // digest.
  std::filesystem::remove(path);
  EXPECT_THROW(sys::digestFile(path), std::system_error);
}

}  // namespace
