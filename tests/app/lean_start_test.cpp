// The command-line front ends never load the desktop display, and a list over http:// never
// loads libcurl: the program run as a person runs it lists the demo account's albums without
// SDL2, the X11 client library or libcurl in its process.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

TEST(LeanStart, ListingAlbumsLoadsNoDesktopDisplayLibraryNorLibcurl) {
  // The dynamic loader names every library it maps (LD_DEBUG=files) on standard error.
  const std::string command = std::string("LD_DEBUG=files '") + ALBUMORA_EXECUTABLE + "' list 10001 --demo 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("春天"), std::string::npos) << "the albums were not listed";
  EXPECT_NE(output.find("libxml2"), std::string::npos) << "the loader's report is missing";
  EXPECT_EQ(output.find("libSDL2"), std::string::npos);
  EXPECT_EQ(output.find("libX11"), std::string::npos);
  EXPECT_EQ(output.find("libalbumora_sdl"), std::string::npos);
  // The album list comes over plain HTTP, which needs no libcurl.
  EXPECT_EQ(output.find("libcurl"), std::string::npos);
}

}  // namespace
