#include "app/download_walk.h"

#include <future>
#include <memory>

#include "app/safe_path_component.h"
#include "platform/net/url_download.h"

namespace app {

thread_local std::string PhotoUrl;
thread_local std::string PhotoFile;

bool DownloadUrlToFile(const std::string& Url, const std::string& FileName) {
  try {
    return net::DownloadUrlToFile(Url, FileName);
  } catch (...) {
    return false;
  }
}

std::string PhotoFileName(const std::string& albumDir, const std::string& caption, int k) {
  const std::string tail = std::to_string(k) + ".jpg";
  return albumDir + "/" + safePathComponent(caption, kMaxPathComponentBytes - tail.size()) + tail;
}

std::string ProgressText(int photoCount, int k) {
  return "一共" + std::to_string(photoCount) + "张照片 以下载" + std::to_string(k) + "张照片";
}

namespace {

// The selected row as a user-interface step read it, with the URL of the row after it.
struct WalkStep {
  std::optional<SelectedPhoto> photo;
  std::optional<std::string> nextUrl;
};

WalkStep ReadStep(DownloadHost& host) { return {host.CurrentPhoto(), host.NextPhotoUrl()}; }

// A photo fetched before its row was selected: the body, or nothing when the fetch failed.
struct FetchedAhead {
  std::string url;
  std::string albumDir;
  std::optional<net::DownloadedBody> body;
};

FetchedAhead FetchAhead(const std::string& url, const std::string& albumDir) {
  FetchedAhead ahead{url, albumDir, std::nullopt};
  try {
    ahead.body = net::DownloadedBody::fetch(net::threadHttpClient(), url, albumDir);
  } catch (...) {
    // Told as a failed download if the row is selected after all.
  }
  return ahead;
}

// The download of the selected row: the photo fetched ahead when it is this row's, otherwise
// a download now.
bool DownloadSelectedPhoto(std::optional<FetchedAhead>& ahead, const SelectedPhoto& photo) {
  if (!ahead || ahead->url != PhotoUrl || ahead->albumDir != photo.albumDir) return DownloadUrlToFile(PhotoUrl, PhotoFile);
  if (!ahead->body) return false;
  try {
    ahead->body->storeAs(PhotoFile);
    return true;
  } catch (...) {
    return false;
  }
}

// Runs work on the user-interface thread without waiting; the future is ready once it ran and
// broken when it was dropped unrun.
std::future<void> Start(const UiThreadAccess& ui, std::function<void()> work) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ran = done->get_future();
  ui.queue([done, work = std::move(work)] {
    try {
      work();
      done->set_value();
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  return ran;
}

}  // namespace

void RunDownloadWalk(DownloadHost& host, std::uint64_t generation, const UiThreadAccess& ui) {
  WalkStep step;
  ui.run([&] {
    if (host.IsCurrentDownload(generation) && host.SelectFirstPhoto()) step = ReadStep(host);
  });
  std::optional<FetchedAhead> ahead;
  for (int k = 1; step.photo; ++k) {
    PhotoFile = PhotoFileName(step.photo->albumDir, step.photo->caption, k);
    PhotoUrl = step.photo->url;
    const bool downloaded = DownloadSelectedPhoto(ahead, *step.photo);
    ahead.reset();
    // After a download, one step shows the error box if it failed, selects the next row,
    // writes the label and reads the row now selected, in the order a person would see them.
    // The step owns what it shares with this thread until the future says it is over.
    auto next = std::make_shared<WalkStep>();
    std::future<void> stepped = Start(ui, [&host, generation, k, downloaded, next] {
      if (!host.IsCurrentDownload(generation)) return;
      if (!downloaded) {
        host.ShowDownloadError();
        // The box ran a message loop: the user may have started another download meanwhile.
        if (!host.IsCurrentDownload(generation)) return;
      }
      const bool moved = host.SelectNextPhoto();
      host.ShowProgress(k);
      if (moved) *next = ReadStep(host);
    });
    if (step.nextUrl) ahead = FetchAhead(*step.nextUrl, step.photo->albumDir);
    stepped.get();
    step = std::move(*next);
  }
}

}  // namespace app
