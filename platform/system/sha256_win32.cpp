/*
 * Computes SHA-256 through CNG. The constructor opens the algorithm provider and a hash object,
 * add feeds data, and hexDigest finishes the hash and writes each byte as two hex digits. State's
 * destructor releases both handles.
 */
#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/system/sha256.h"

namespace sys {

namespace {

// What BCRYPT_SUCCESS tells, without its cast.
bool Succeeded(NTSTATUS status) { return status >= 0; }

}  // namespace

struct Sha256::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  // The hash is destroyed before its provider is closed, and either one may be null when the
  // constructor threw part way.
  ~State() {
    if (hash != nullptr) BCryptDestroyHash(hash);
    if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
  }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  if (!Succeeded(BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
      !Succeeded(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0))) {
    throw std::runtime_error("SHA-256 is not available");
  }
}

Sha256::~Sha256() = default;

void Sha256::add(std::string_view bytes) {
  // BCryptHashData takes at most 4 GB at once.
  while (!bytes.empty()) {
    // Pieces are at most 1 GiB each, so a 2.5 GiB input takes three calls of 1, 1 and 0.5 GiB.
    const std::size_t piece = std::min<std::size_t>(bytes.size(), 1u << 30);
    // The cast drops const only to match the parameter type the API declares.
    auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
    if (!Succeeded(BCryptHashData(state_->hash, data, ULONG(piece), 0))) throw std::runtime_error("SHA-256 failed");
    bytes.remove_prefix(piece);
  }
}

std::string Sha256::hexDigest() {
  UCHAR digest[32];
  if (!Succeeded(BCryptFinishHash(state_->hash, digest, sizeof digest, 0))) throw std::runtime_error("SHA-256 failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (UCHAR byte : digest) {
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

}  // namespace sys
