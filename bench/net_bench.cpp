// Network layer speed, each against a standard tool doing the same work:
//  - a photo list of 100,000 pic elements loaded and read into rows (name, desc, url), against
//    `xmllint --noout` on the same document;
//  - 1,000 photos of 20 KB downloaded one after the other from a server on 127.0.0.1 with
//    DownloadUrlToFile, against one `wget -q -i` run over the same URLs.
// The tool runs are timed as wall-clock time of the whole command.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/url_download.h"
#include "platform/net/xml_document.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotoListSize = 100000;
constexpr int kDownloadCount = 1000;
constexpr std::size_t kPhotoBytes = 20 * 1024;

// Kept for the whole run (never destroyed) so that the clean-up at exit can still name it.
const fs::path& benchFolder() {
  static const fs::path* folder = [] {
    // The process id in the folder name keeps two runs on one machine apart; the folder is created
    // on the first call only.
    auto* path = new fs::path(fs::temp_directory_path() / ("albumora_net_bench_" + std::to_string(::getpid())));
    fs::create_directories(*path);
    return path;
  }();
  return *folder;
}

const std::string& photoListXml() {
  static const std::string xml = [] {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<photolist>\n";
    // About 150 bytes are reserved per row, so the string seldom has to grow while 100,000 rows
    // are appended.
    out.reserve(std::size_t(kPhotoListSize) * 150);
    for (int i = 1; i <= kPhotoListSize; ++i) {
      const std::string n = std::to_string(i);
      // Every row differs only in its number n, and the description holds an escaped ampersand, so
      // the load has to resolve an entity in every row.
      out += "  <pic><name>春天的花 " + n + "</name><desc>院子里的桃花 &amp; 杏花</desc><url>http://127.0.0.1:8080/photos/10001/V1/" +
             n + ".jpg</url></pic>\n";
    }
    return out + "</photolist>\n";
  }();
  return xml;
}

const fs::path& photoListFile() {
  static const fs::path path = [] {
    const fs::path file = benchFolder() / "photolist.xml";
    // The file is written on the first call only; later benchmarks reuse it, and the xmllint run
    // reads the same bytes as the in-memory load.
    std::ofstream(file, std::ios::binary) << photoListXml();
    return file;
  }();
  return path;
}

struct PhotoRow {
  std::string name, desc, url;
};

std::vector<PhotoRow> readPhotoRows(const net::XmlDocument& document) {
  std::vector<PhotoRow> rows;
  // Only children named pic become rows. Any other child, such as text between elements, is
  // skipped.
  for (auto pic = document.documentElement().childNodes().first(); pic; pic = pic.nextSibling()) {
    if (pic.nodeName() != "pic") continue;
    PhotoRow row;
    // A field that is missing stays empty. A field that appears twice keeps its last text.
    for (auto field = pic.childNodes().first(); field; field = field.nextSibling()) {
      const std::string name = field.nodeName();
      if (name == "name") row.name = field.text();
      else if (name == "desc") row.desc = field.text();
      else if (name == "url") row.url = field.text();
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

double childCpuSeconds() {
  rusage usage{};
  // RUSAGE_CHILDREN counts only children that have ended and been waited for. std::system waits
  // for its command, so a reading before and a reading after bracket exactly that command.
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  // For example, ru_utime of 1 s 250000 µs and ru_stime of 0 s 50000 µs give 1.3 seconds.
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs command and adds the CPU time it used to cpuSeconds (the wall time is the benchmark's).
void runCommand(benchmark::State& state, const std::string& command, double& cpuSeconds) {
  const double before = childCpuSeconds();
  // Any nonzero status counts as failure, including a shell that cannot find the tool.
  if (std::system(command.c_str()) != 0) state.SkipWithError(("command failed: " + command).c_str());
  cpuSeconds += childCpuSeconds() - before;
}

void BM_PhotoListToRows(benchmark::State& state) {
  const std::string& xml = photoListXml();
  for (auto _ : state) {
    net::XmlDocument document;
    document.loadFromString(xml);
    auto rows = readPhotoRows(document);
    // A short count means that rows were lost, so the timing would not compare like with like.
    if (rows.size() != std::size_t(kPhotoListSize)) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["bytes"] = static_cast<double>(xml.size());
}
// The run is fixed at five iterations and timed by wall clock, the same way the tool runs are
// timed.
BENCHMARK(BM_PhotoListToRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PhotoListFileToRows(benchmark::State& state) {
  const std::string path = photoListFile().string();
  for (auto _ : state) {
    net::XmlDocument document;
    document.loadFromFile(path);
    auto rows = readPhotoRows(document);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_PhotoListFileToRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_XmllintNoout(benchmark::State& state) {
  // The path is single-quoted for the shell.
  const std::string command = "xmllint --noout '" + photoListFile().string() + "'";
  double cpuSeconds = 0;
  for (auto _ : state) runCommand(state, command, cpuSeconds);
  // This is the average tool CPU per run. For example, 2.5 s over 5 iterations gives 500 ms.
  state.counters["tool_cpu_ms"] = 1000 * cpuSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_XmllintNoout)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A server on 127.0.0.1 serving /p/<n>.jpg, 20 KB each, keeping connections alive.
class PhotoServer {
 public:
  PhotoServer() {
    // The limit is raised well past 1,000, so the server never closes a connection by request
    // count partway through a run.
    server_.set_keep_alive_max_count(1000000);
    server_.set_tcp_nodelay(true);
    server_.Get(R"(/p/(\d+)\.jpg)", [](const httplib::Request& request, httplib::Response& response) {
      std::string body(kPhotoBytes, '\0');
      const unsigned seed = static_cast<unsigned>(std::stoul(request.matches[1]));
      // The body is fixed by the number. For example, with seed 3, byte 0 is 21 and byte 1 is 52.
      for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 31 + seed * 7) & 0xFF);
      response.set_content(body, "image/jpeg");
    });
    // The server binds to any free loopback port. A value of zero or less means no port was bound.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no port");
    // Waiting until the server runs keeps the first request from arriving before it listens.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PhotoServer() {
    // stop must come before join, because listen_after_bind only returns once the server is
    // stopped.
    server_.stop();
    thread_.join();
  }
  std::string url(int i) const { return "http://127.0.0.1:" + std::to_string(port_) + "/p/" + std::to_string(i) + ".jpg"; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

PhotoServer& photoServer() {
  // The server starts on first use and stays up, on one port, until the program exits.
  static PhotoServer server;
  return server;
}

fs::path freshFolder(const std::string& name) {
  const fs::path folder = benchFolder() / name;
  // Clearing the folder gives each run an empty folder, so no run finds files left by the one
  // before; callers pause timing around it.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void BM_DownloadUrlToFile1000(benchmark::State& state) {
  PhotoServer& server = photoServer();
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = freshFolder("download");
    state.ResumeTiming();
    // On a thread of its own, as the download worker does, with a new connection each run.
    std::thread worker([&] {
      for (int i = 1; i <= kDownloadCount; ++i) {
        if (!net::DownloadUrlToFile(server.url(i), (folder / ("photo " + std::to_string(i) + ".jpg")).string())) {
          state.SkipWithError("download failed");
          return;
        }
      }
    });
    // The join lies inside the timed region, so thread start-up counts toward the download time.
    worker.join();
  }
}
BENCHMARK(BM_DownloadUrlToFile1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Wget1000(benchmark::State& state) {
  PhotoServer& server = photoServer();
  const fs::path list = benchFolder() / "urls.txt";
  {
    // The stream closes at the end of this block, so the list is flushed before wget reads it.
    std::ofstream out(list);
    for (int i = 1; i <= kDownloadCount; ++i) out << server.url(i) << "\n";
  }
  double cpuSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = freshFolder("wget");
    state.ResumeTiming();
    // --no-proxy keeps proxy settings in the environment from rerouting the loopback requests.
    runCommand(state, "wget -q --no-proxy -i '" + list.string() + "' -P '" + folder.string() + "'", cpuSeconds);
  }
  state.counters["tool_cpu_ms"] = 1000 * cpuSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Wget1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

struct Cleanup {
  ~Cleanup() {
    std::error_code ignored;
    // The error_code overload keeps a failure from throwing out of a destructor at exit.
    fs::remove_all(benchFolder(), ignored);
  }
} cleanup;

}  // namespace
