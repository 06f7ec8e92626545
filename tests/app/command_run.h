// The command-line front ends run in-process against an HTTP server on 127.0.0.1: their
// standard output, standard error and exit code, with the account folders in a folder of the
// test's own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/front_ends.h"
#include "app/main_form.h"
#include "platform/user/clock.h"
#include "tests/support/http_test_server.h"
#include "tests/support/path_text.h"

namespace app {

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

// Account 10001 holds albums V1 (photos A and B) and V2 (one photo the server does not have).
class CommandFrontEnd : public ::testing::Test {
 protected:
  CommandFrontEnd() {
    folder_ = std::filesystem::temp_directory_path() /
              ("albumora_cli_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    server_.serve("/10001/16",
                  "<list><album><name>春天</name><desc>花</desc><total>2</total><id>V1</id></album>"
                  "<album><name>坏</name><desc>bad</desc><total>1</total><id>V2</id></album></list>");
    server_.route("/http_staload.cgi", [this](const httplib::Request& request, httplib::Response& response) {
      if (request.params.count("10001/V1")) {
        response.set_content("<l><pic><name>A</name><url>" + server_.url("/a.jpg") + "</url></pic><pic><name>B</name><url>" +
                                 server_.url("/b.jpg") + "</url></pic></l>",
                             "text/xml");
      } else {
        response.set_content("<l><pic><name>X</name><url>" + server_.url("/gone.jpg") + "</url></pic></l>", "text/xml");
      }
    });
    server_.serve("/a.jpg", "AAAA", "image/jpeg");
    server_.serve("/b.jpg", "BBBB", "image/jpeg");
  }
  ~CommandFrontEnd() override {
    SetOutputFolder(std::nullopt);
    std::filesystem::remove_all(folder_);
  }

  // The program with arguments, then --service (withService) and --out.
  Result run(std::vector<std::string> arguments, bool withService = true, bool onTerminal = false) {
    arguments.insert(arguments.begin(), "albumora");
    if (withService) {
      arguments.push_back("--service");
      arguments.push_back(server_.base());
    }
    arguments.push_back("--out");
    arguments.push_back(test_support::nativeText(folder_));
    std::vector<const char*> argv;
    for (const auto& a : arguments) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Result result;
    result.code = RunProgram(int(argv.size()), argv.data(), out, err, onTerminal, clock_);
    result.out = out.str();
    result.err = err.str();
    return result;
  }

  // From now on the runs' windows and downloads' waits (back-off, Retry-After) go by a virtual
  // clock, which the server's record of requests reads too.
  void useVirtualClock() {
    auto clock = std::make_shared<user::VirtualClock>();
    server_.setClock([clock] { return clock->now(); });
    clock_ = std::move(clock);
  }

  test_support::HttpTestServer server_;
  std::shared_ptr<user::Clock> clock_;  // nullptr: the real time
  std::filesystem::path folder_;
};

// A photo list document of (caption, URL) pairs.
inline std::string picsXml(const std::vector<std::pair<std::string, std::string>>& pics) {
  std::string xml = "<l>";
  for (const auto& [name, url] : pics) xml += "<pic><name>" + name + "</name><url>" + url + "</url></pic>";
  return xml + "</l>";
}

// Every photo list request answered with xml.
inline void servePhotoList(test_support::HttpTestServer& server, std::string xml) {
  server.route("/http_staload.cgi", [xml = std::move(xml)](const httplib::Request&, httplib::Response& response) {
    response.set_content(xml, "text/xml");
  });
}

}  // namespace app
