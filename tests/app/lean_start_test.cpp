// The command-line front ends load only what a run needs: the program run as a person runs it
// lists albums without SDL2, the X11 client library or libcurl in its process (the list comes
// over plain HTTP), and without the demo service's HTTP server and its TLS libraries unless the
// demo service is started.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/http_test_server.h"

namespace {

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output and the loader's report of every library it maps
};

ProgramRun listAlbums(const std::string& arguments, const std::string& environment = "") {
  // The dynamic loader names every library it maps (LD_DEBUG=files) on standard error.
  const std::string command =
      environment + " LD_DEBUG=files '" + ALBUMORA_EXECUTABLE + "' list " + arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  run.status = pclose(pipe);
  return run;
}

bool maps(const ProgramRun& run, const std::string& library) { return run.output.find(library) != std::string::npos; }

TEST(LeanStart, ListingAlbumsLoadsOnlyWhatTheRunNeeds) {
  test_support::HttpTestServer service;
  service.serve("/10001/16",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><albumlist><album><id>V1</id><name>春天</name>"
                "<desc>d</desc><total>1</total></album></albumlist>",
                "text/xml");
  const ProgramRun plain = listAlbums("10001 --album-list-url '" + service.url("/") + "'");
  const ProgramRun demo = listAlbums("10001 --demo");
  for (const ProgramRun* run : {&plain, &demo}) {
    EXPECT_EQ(run->status, 0) << run->output;
    EXPECT_TRUE(maps(*run, "春天")) << "the albums were not listed";
    EXPECT_TRUE(maps(*run, "libxml2")) << "the loader's report is missing";
    for (const std::string library : {"libSDL2", "libX11", "libalbumora_sdl", "libcurl"}) {
      EXPECT_FALSE(maps(*run, library)) << library;
    }
  }
  // Only the demo service brings its HTTP server and what that links.
  for (const std::string library : {"libalbumora_demo", "libcpp-httplib", "libssl", "libcrypto"}) {
    EXPECT_FALSE(maps(plain, library)) << library;
    EXPECT_TRUE(maps(demo, library)) << library;
  }
}

// A demo module that cannot be loaded ends the run with the loader's reason, not a crash.
TEST(LeanStart, AMissingDemoModuleIsAClearError) {
  const ProgramRun run = listAlbums("10001 --demo", "ALBUMORA_DEMO_MODULE=/no/such/module.so");
  EXPECT_EQ(WEXITSTATUS(run.status), 3) << run.output;
  EXPECT_NE(run.output.find("albumora: the demo photo service could not start: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("/no/such/module.so: no such file"), std::string::npos) << run.output;
}

}  // namespace
