// The whole album download as a person runs it from the command line, against a standard tool:
//  - `albumora download` (the main window on the headless display, album list, double-click,
//    the worker with its user-interface steps) of an album of 1,000 photos of 20 KB from the
//    demo service on 127.0.0.1, once as its own process (start-up included, as for wget) and
//    once called in this process;
//  - one `wget -q -i` run over the same 1,000 photo URLs from the same service;
//  - `albumora download` of the same album from a demo service that answers a tenth of the
//    photo requests with a fault (503 with Retry-After: 1, 429, a reset, a body cut short),
//    with the real back-off and the service's waits: what riding out a flaky service costs.
// All are wall-clock times of the whole job.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo_service.h"
#include "app/front_ends.h"
#include "app/main_form.h"
#include "platform/net/http_client.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 1000;
constexpr std::size_t kPhotoBytes = 20 * 1024;
const char* const kAccount = "30001";
const char* const kAlbum = "BULK";
// An album of one photo: what starting the window and the two queries cost on their own.
const char* const kOnePhotoAccount = "30002";

// The service makes each picture when it is first asked for and keeps it: every photo is
// fetched once here, so that no measured run pays for making pictures the others get ready-made.
app::DemoService& service() {
  static app::DemoService* demo = [] {
    auto* made = new app::DemoService({app::bulkDemoAccount(kAccount, kAlbum, kPhotos, kPhotoBytes),
                                       app::bulkDemoAccount(kOnePhotoAccount, kAlbum, 1, kPhotoBytes)});
    net::HttpClient client;
    for (int i = 1; i <= kPhotos; ++i) client.getString(made->photoUrl(kAccount, kAlbum, i));
    client.getString(made->photoUrl(kOnePhotoAccount, kAlbum, 1));
    return made;
  }();
  return *demo;
}

const fs::path& benchFolder() {
  static const fs::path* folder = [] {
    auto* path = new fs::path(fs::temp_directory_path() / ("albumora_app_bench_" + std::to_string(::getpid())));
    fs::create_directories(*path);
    return path;
  }();
  return *folder;
}

fs::path freshFolder(const std::string& name) {
  const fs::path folder = benchFolder() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::size_t countFiles(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

// One timed `albumora download` of the album of account from the service at base.
void AlbumoraDownloadOnce(benchmark::State& state, const char* account, int photos, const std::string& base) {
  state.PauseTiming();
  const fs::path out = freshFolder("albumora");
  state.ResumeTiming();
  const std::vector<std::string> args = {"albumora", "download", account, kAlbum, "--service", base, "--out", out.string()};
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream progress, errors;
  const int code = app::RunProgram(int(argv.size()), argv.data(), progress, errors);
  state.PauseTiming();
  if (code != 0 || countFiles(out) != std::size_t(photos)) state.SkipWithError(("albumora download failed: " + errors.str()).c_str());
  app::SetOutputFolder(std::nullopt);
  state.ResumeTiming();
}

void AlbumoraDownload(benchmark::State& state, const char* account, int photos) {
  for (auto _ : state) AlbumoraDownloadOnce(state, account, photos, service().baseUrl());
}

void BM_AlbumoraDownload1000(benchmark::State& state) { AlbumoraDownload(state, kAccount, kPhotos); }
BENCHMARK(BM_AlbumoraDownload1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The faults are picked from a seed, the photo's path and how often it was asked for: each run
// gets a service of its own, so that every run meets the same faults.
void BM_AlbumoraDownload1000TenthFaulty(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    app::DemoService faulty({app::bulkDemoAccount(kAccount, kAlbum, kPhotos, kPhotoBytes)}, {0.1, 1});
    state.ResumeTiming();
    AlbumoraDownloadOnce(state, kAccount, kPhotos, faulty.baseUrl());
  }
}
BENCHMARK(BM_AlbumoraDownload1000TenthFaulty)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_AlbumoraDownload1(benchmark::State& state) { AlbumoraDownload(state, kOnePhotoAccount, 1); }
BENCHMARK(BM_AlbumoraDownload1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The installed program, started the way a person starts it.
void BM_AlbumoraProcess1000(benchmark::State& state) {
  const std::string base = service().baseUrl();
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path out = freshFolder("albumora-process");
    const std::string command = std::string("'") + ALBUMORA_EXECUTABLE + "' download " + kAccount + " " + kAlbum +
                                " --service '" + base + "' --out '" + out.string() + "' > /dev/null";
    state.ResumeTiming();
    const int code = std::system(command.c_str());
    state.PauseTiming();
    if (code != 0 || countFiles(out) != std::size_t(kPhotos)) state.SkipWithError("albumora download failed");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AlbumoraProcess1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Wget1000(benchmark::State& state) {
  const fs::path list = benchFolder() / "urls.txt";
  {
    std::ofstream urls(list);
    for (int i = 1; i <= kPhotos; ++i) urls << service().photoUrl(kAccount, kAlbum, i) << "\n";
  }
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path out = freshFolder("wget");
    const std::string command = "cd '" + out.string() + "' && wget -q -i '" + list.string() + "'";
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("wget failed");
    state.PauseTiming();
    if (countFiles(out) != std::size_t(kPhotos)) state.SkipWithError("wget left files out");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Wget1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
