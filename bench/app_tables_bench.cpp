// The main window's two tables at scale, side by side with `xmllint --noout` of the same
// documents, all served by the demo service on 127.0.0.1:
//  - the album table of an account of 100,000 albums: the OK button's handler (album list
//    query, document loaded, table filled);
//  - the photo table of an album of 100,000 photos: the double-click's handler `downs` (folders,
//    photo list query, document loaded, table filled, download worker started); the worker is
//    stopped outside the timing;
//  - `xmllint --noout` of each document (written to a file once), as a whole process;
//  - fetching each document from the demo service alone, which makes it anew for every request
//    on a thread of this process: part of both table times, and not of xmllint's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/app_classes.h"
#include "app/demo_service.h"
#include "app/endpoints.h"
#include "app/main_form.h"
#include "bench/main_window_bench.h"
#include "platform/classlib/application.h"
#include "platform/display/headless_display.h"
#include "platform/net/http_client.h"
#include "platform/user/desktop.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 100000;
const char* const kAlbumsAccount = "60001";
const char* const kPhotosAccount = "60002";
const char* const kBigAlbum = "BIG";

app::DemoService& service() {
  static app::DemoService* demo = [] {
    app::DemoAccount albums{kAlbumsAccount, "UTF-8", {}};
    albums.albums.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      albums.albums.push_back(
          {std::to_string(1000000000 + i), "相册 " + std::to_string(i), "photos of the summer, part " + std::to_string(i), {}, 0});
    }
    return new app::DemoService({std::move(albums), app::bulkDemoAccount(kPhotosAccount, kBigAlbum, kRows)});
  }();
  return *demo;
}

const fs::path& benchFolder() {
  static const fs::path* folder = [] {
    auto* path = new fs::path(fs::temp_directory_path() / ("albumora_tables_bench_" + std::to_string(::getpid())));
    fs::create_directories(*path / "out");
    return path;
  }();
  return *folder;
}

// The main window on its own headless desktop (real clock), its endpoints on the demo service.
struct MainWindow : bench::MainWindow {
  MainWindow()
      : bench::MainWindow(nullptr, [](user::Desktop& newDesktop) {
          newDesktop.setMessageBoxAnswerer([](const user::MessageBoxRequest&) { return user::IDOK; });
          app::SetOutputFolder(benchFolder() / "out");
          app::setCurrentEndpoints(app::resolveEndpoints(service().baseUrl(), {}, {}));
        }) {}
  ~MainWindow() {
    application.reset();  // the form stops its worker as it goes
    desktop.reset();
    app::SetOutputFolder(std::nullopt);
    app::setCurrentEndpoints({});
  }
  void listAlbums(const std::string& account) {
    form->bsSkinEdit1->SetTextProperty(account);
    form->bsSkinButton1Click(form->bsSkinButton1);
  }
};

void BM_AlbumTable100k(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<MainWindow>();
    state.ResumeTiming();
    window->listAlbums(kAlbumsAccount);
    state.PauseTiming();
    if (window->form->bsSkinListView1->Items().Count() != kRows) state.SkipWithError("albums missing");
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AlbumTable100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PhotoTable100k(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<MainWindow>();
    window->listAlbums(kPhotosAccount);
    window->form->bsSkinListView1->SetItemIndex(0);
    state.ResumeTiming();
    window->form->downs();
    state.PauseTiming();
    if (window->form->bsSkinListView2->Items().Count() != kRows) state.SkipWithError("photos missing");
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhotoTable100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void Xmllint(benchmark::State& state, const std::string& url, const char* name) {
  const fs::path file = benchFolder() / name;
  {
    net::HttpClient client;
    std::ofstream(file, std::ios::binary) << client.getString(url);
  }
  const std::string command = "xmllint --noout '" + file.string() + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("xmllint failed");
  }
  state.counters["document_KB"] = double(fs::file_size(file)) / 1024;
}

void BM_XmllintAlbumList100k(benchmark::State& state) {
  Xmllint(state, service().baseUrl() + kAlbumsAccount + "/16", "albums.xml");
}
BENCHMARK(BM_XmllintAlbumList100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_XmllintPhotoList100k(benchmark::State& state) {
  Xmllint(state, service().baseUrl() + "http_staload.cgi?" + kPhotosAccount + "/" + kBigAlbum, "photos.xml");
}
BENCHMARK(BM_XmllintPhotoList100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void Fetch(benchmark::State& state, const std::string& url) {
  net::HttpClient client;
  for (auto _ : state) benchmark::DoNotOptimize(client.getString(url).size());
}

void BM_FetchAlbumList100k(benchmark::State& state) { Fetch(state, service().baseUrl() + kAlbumsAccount + "/16"); }
BENCHMARK(BM_FetchAlbumList100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FetchPhotoList100k(benchmark::State& state) {
  Fetch(state, service().baseUrl() + "http_staload.cgi?" + kPhotosAccount + "/" + kBigAlbum);
}
BENCHMARK(BM_FetchPhotoList100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
