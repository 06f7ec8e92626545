// Skins built to hurt the loader, for the tests of every tool that reads skins: pictures that
// claim far more pixels than their bytes hold, names that lead out of the skin's folder, files
// that are no regular files. Each case is a small skin folder made from bytes built here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// A BMP file of 8-bit run-length data that ends at once: tiny, yet width x height pixels.
std::vector<std::uint8_t> RunLengthClaimBmp(int width, int height);
// A 24-bit BMP file of 58 bytes whose header claims width x height pixels.
std::vector<std::uint8_t> HeaderClaimBmp(int width, int height);

struct HostileSkin {
  std::string name;
  // What the reason for the failure says (a part of it).
  std::string reason;
};

// Writes each hostile case into folder / <case name> / skin.ini with its pictures (and, where
// the case needs one, a file beside the case's folder) and returns the cases. Named pipes and
// links are made on POSIX systems only.
std::vector<HostileSkin> WriteHostileSkins(const std::filesystem::path& folder);

// A decompressed skin package holding `count` further pictures of RunLengthClaimBmp(side,
// side) and a description naming them, built without any check the package builder makes.
std::vector<std::uint8_t> RunLengthClaimPackage(int count, int side);

}  // namespace test_support
