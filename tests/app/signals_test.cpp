// SIGINT and SIGTERM against the real program: the command line ends a download under way
// cleanly (exit 130 or 143, no temporary file left beside the photos), and the desktop program
// closes its main window and ends as when its close button is pressed.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/album_record_file.h"
#include "platform/system/sha256.h"
#include "tests/support/http_test_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program running with arguments, its standard output and error going into files.
class Program {
 public:
  // environment: variables set for the program; without: names of variables it does not get.
  Program(const std::vector<std::string>& arguments, const fs::path& folder, std::vector<std::string> environment = {},
          const std::vector<std::string>& without = {}) {
    std::vector<std::string> words{ALBUMORA_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (char** variable = environ; *variable; ++variable) {
      const std::string_view text(*variable);
      const bool dropped = std::any_of(without.begin(), without.end(), [&](const std::string& name) {
        return text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=';
      });
      if (!dropped) environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    out_ = folder / "stdout.txt";
    err_ = folder / "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child starts with every signal at its default and none blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (posix_spawn(&pid_, argv[0], &files, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
  }
  ~Program() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return pid_ > 0; }
  void signal(int number) const { ::kill(pid_, number); }
  // The wait status once the program ended within limit; nullopt when it still runs.
  std::optional<int> waitFor(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }
  std::string err() const { return read(err_); }
  // Waits until the program holds signal number back for its own handling (the main thread's
  // blocked set in /proc names it), so that a signal sent next is not met by the default action
  // of a program still starting; false when that did not happen within limit.
  bool waitUntilHandling(int number, std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    const std::uint64_t bit = std::uint64_t{1} << (number - 1);
    while (std::chrono::steady_clock::now() < until) {
      std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
      for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigBlk:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) & bit) != 0) return true;
      }
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

 private:
  static std::string read(const fs::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  pid_t pid_ = -1;
  fs::path out_;
  fs::path err_;
};

class Signals : public ::testing::Test {
 protected:
  Signals() {
    folder_ = fs::temp_directory_path() / ("albumora_signals_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~Signals() override { fs::remove_all(folder_); }

  // Names in the album folder that are temporary files of a download.
  std::vector<std::string> temporaryFiles() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_ / "out/10001/V1", error)) {
      if (entry.path().extension() == ".part") names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path folder_;
};

// Photos of 1.5 MB sent in pieces, so that each is written to a temporary file for a while.
TEST_F(Signals, ADownloadEndsCleanlyOnSigintAndSigterm) {
  test_support::HttpTestServer server;
  std::string photo(1'500'000, 'p');
  std::string pics;
  for (int i = 0; i < 20; ++i) {
    server.serveSlowly("/" + std::to_string(i) + ".jpg", photo, 64 * 1024, 20ms);
    pics += "<pic><name>p</name><url>" + server.url("/" + std::to_string(i) + ".jpg") + "</url></pic>";
  }
  server.serve("/10001/16", "<list><album><name>a</name><id>V1</id></album></list>");
  server.serve("/http_staload.cgi", "<l>" + pics + "</l>");
  const struct {
    int signal;
    int code;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    fs::remove_all(folder_ / "out");
    Program program({"download", "10001", "V1", "--service", server.base(), "--out", (folder_ / "out").string()}, folder_);
    ASSERT_TRUE(program.started());
    // Signalled while a photo is being written.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (temporaryFiles().empty() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
    ASSERT_FALSE(temporaryFiles().empty()) << program.err();
    program.signal(c.signal);
    const std::optional<int> status = program.waitFor(20s);
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), c.code) << program.err();
    EXPECT_TRUE(temporaryFiles().empty());
    EXPECT_NE(program.err().find("albumora: ended by signal"), std::string::npos) << program.err();
  }
}

// The desktop program (on the headless display here) ends on SIGINT and SIGTERM as on its close
// button, promptly, whether the signal comes during the splash window's pause or once the main
// window runs its loop, and says so with the command line's exit codes.
TEST_F(Signals, TheDesktopProgramClosesOnSigintAndSigterm) {
  const struct {
    int signal;
    std::chrono::milliseconds after;  // from the moment the program handles signals
    int code;
  } cases[] = {{SIGTERM, 300ms, 143}, {SIGINT, 300ms, 130}, {SIGTERM, 3000ms, 143}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + " after " + std::to_string(c.after.count()) + " ms");
    Program program({"--service", "http://127.0.0.1:1/"}, folder_, {"ALBUMORA_DISPLAY=headless"});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitUntilHandling(c.signal, 20s)) << program.err();
    std::this_thread::sleep_for(c.after);
    program.signal(c.signal);
    const auto sent = std::chrono::steady_clock::now();
    const std::optional<int> status = program.waitFor(20s);
    ASSERT_TRUE(status) << "still running";
    // The splash window's pause (2 s) is the longest the program may take to notice.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 10s);
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), c.code) << program.err();
  }
}

// Without a display server the desktop program cannot show a window: it says so, names what
// works without one, and ends with the usage error's code instead of waiting for ever.
TEST_F(Signals, WithoutADisplayTheDesktopProgramSaysWhatWorks) {
  const std::vector<std::string> displays{"DISPLAY", "WAYLAND_DISPLAY", "ALBUMORA_DISPLAY", "SDL_VIDEODRIVER"};
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
  } cases[] = {
      {{}, {}},
      {{"--demo"}, {}},
      // An X display named but not there: the desktop display cannot start either.
      {{}, {"ALBUMORA_DISPLAY=sdl", "DISPLAY=:97", "SDL_VIDEODRIVER=x11"}},
      // The same chosen as a person's desktop would, and a Wayland display that names nothing:
      // SDL's fallbacks that show nothing (off-screen) do not count as a display.
      {{"--demo"}, {"DISPLAY=:97"}},
      {{}, {"WAYLAND_DISPLAY=albumora-no-such-display"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.arguments.empty() ? "no arguments" : c.arguments[0]) +
                 (c.environment.empty() ? std::string() : " with " + c.environment.back()));
    Program program(c.arguments, folder_, c.environment, displays);
    ASSERT_TRUE(program.started());
    const std::optional<int> status = program.waitFor(20s);
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 2);
    const std::string err = program.err();
    EXPECT_NE(err.find("albumora: no desktop display is available"), std::string::npos) << err;
    EXPECT_NE(err.find("albumora list ACCOUNT"), std::string::npos) << err;
    EXPECT_NE(err.find("albumora download ACCOUNT"), std::string::npos) << err;
  }
}

// A download killed outright (SIGKILL, as by a power cut to the program) at 20 moments, each
// followed by the next run: the record never calls a photo whole that is not, no photo it
// calls whole is fetched again, and the last run leaves the album whole and exactly the
// service's.
TEST_F(Signals, KilledAtAnyMomentTheRecordAndFilesAgree) {
  test_support::HttpTestServer server;
  constexpr int kPhotos = 200;
  std::mutex mutex;
  std::map<std::string, int> bodies;  // photo bodies sent, by path, in the run under way
  std::map<std::string, std::string> service;  // the photos' bytes, by path
  std::string pics;
  for (int i = 0; i < kPhotos; ++i) {
    const std::string path = "/" + std::to_string(i) + ".jpg";
    const std::string photo = "photo " + std::to_string(i) + std::string(std::size_t(2000 + 37 * i), char('a' + i % 26));
    service[path] = photo;
    server.route(path, [&, path, photo](const httplib::Request& request, httplib::Response& response) {
      const std::string etag = "\"" + sys::sha256Hex(photo).substr(0, 16) + "\"";
      response.set_header("ETag", etag);
      if (request.get_header_value("If-None-Match") == etag) {
        response.status = 304;
        return;
      }
      std::this_thread::sleep_for(12ms);
      std::lock_guard lock(mutex);
      ++bodies[path];
      response.set_content(photo, "image/jpeg");
    });
    pics += "<pic><name></name><url>" + server.url(path) + "</url></pic>";
  }
  server.serve("/10001/16", "<list><album><name>a</name><id>V1</id></album></list>");
  server.serve("/http_staload.cgi", "<l>" + pics + "</l>");
  const fs::path album = folder_ / "out/10001/V1";
  const std::vector<std::string> arguments{"download", "10001", "V1", "--service", server.base(), "--out", (folder_ / "out").string()};
  // The addresses of the photos the album's record calls whole.
  const auto whole = [&] {
    std::set<std::string> addresses;
    const app::RecordReading reading = app::ReadAlbumRecord(album.string());
    EXPECT_NE(reading.state, app::RecordReading::State::Refused) << reading.problem;
    for (const app::StoredPhoto& photo : reading.record.stored) {
      const std::string path = photo.address.substr(server.base().size());
      EXPECT_EQ(sys::digestFile(album / photo.file).sha256, photo.sha256) << photo.file;
      EXPECT_EQ(photo.sha256, sys::sha256Hex(service.at(path))) << photo.file;
      addresses.insert(path);
    }
    return addresses;
  };
  std::mt19937 random(20261214);
  // A whole download takes some 700 ms: each run is killed before its end, at a moment
  // between its start and a few dozen photos in, so that the kills fall all along the album.
  std::uniform_int_distribution<int> moment(20, 250);
  for (int kill = 0; kill < 20; ++kill) {
    const std::set<std::string> before = fs::exists(album) ? whole() : std::set<std::string>{};
    {
      std::lock_guard lock(mutex);
      bodies.clear();
    }
    Program program(arguments, folder_);
    ASSERT_TRUE(program.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    program.signal(SIGKILL);
    ASSERT_TRUE(program.waitFor(20s));
    std::lock_guard lock(mutex);
    for (const std::string& path : before) EXPECT_EQ(bodies[path], 0) << "whole before run " << kill << ", fetched again: " << path;
  }
  Program last(arguments, folder_);
  const std::optional<int> status = last.waitFor(60s);
  ASSERT_TRUE(status && WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0) << last.err();
  EXPECT_EQ(whole().size(), std::size_t(kPhotos));
  Program verify({"verify", "10001", "V1", "--out", (folder_ / "out").string()}, folder_);
  const std::optional<int> verified = verify.waitFor(60s);
  ASSERT_TRUE(verified && WIFEXITED(*verified));
  EXPECT_EQ(WEXITSTATUS(*verified), 0) << verify.err();
  int photos = 0;
  for (const auto& entry : fs::directory_iterator(album)) photos += entry.path().extension() == ".jpg" ? 1 : 0;
  EXPECT_EQ(photos, kPhotos);
}

}  // namespace
