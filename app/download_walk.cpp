#include "app/download_walk.h"

#include <exception>
#include <filesystem>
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

std::string PhotoFileName(const std::string& albumDir, const std::string& caption, int k, int copy) {
  std::string tail = std::to_string(k);
  if (copy > 1) tail += " (" + std::to_string(copy) + ")";
  tail += ".jpg";
  return albumDir + "/" + safePathComponent(caption, kMaxPathComponentBytes - tail.size()) + tail;
}

std::string UniquePhotoFileName(const std::string& albumDir, const std::string& caption, int k,
                                const std::set<std::string>& taken) {
  for (int copy = 1;; ++copy) {
    std::string name = PhotoFileName(albumDir, caption, k, copy);
    if (!taken.contains(name)) return name;
  }
}

std::string ProgressText(int photoCount, int k) {
  return "一共" + std::to_string(photoCount) + "张照片 以下载" + std::to_string(k) + "张照片";
}

namespace {

// The selected row as a user-interface step read it, with the row after it.
struct WalkStep {
  std::optional<SelectedPhoto> photo;
  std::optional<SelectedPhoto> next;
};

WalkStep ReadStep(DownloadHost& host) { return {host.CurrentPhoto(), host.NextPhoto()}; }

// A photo fetched before its row was selected: the body, or what stopped the fetch.
struct FetchedAhead {
  std::string url;
  std::string albumDir;
  std::optional<net::DownloadedBody> body;
  std::exception_ptr error;
};

FetchedAhead FetchAhead(const std::string& url, const std::string& albumDir) {
  FetchedAhead ahead{url, albumDir, std::nullopt, nullptr};
  try {
    ahead.body = net::DownloadedBody::fetch(net::threadHttpClient(), url, albumDir);
  } catch (...) {
    // Told as this row's failure if the row is selected after all.
    ahead.error = std::current_exception();
  }
  return ahead;
}

// The download of the selected row into PhotoFile: the photo fetched ahead when it is this
// row's, otherwise a download now. Returns the bytes stored; throws what the download threw.
std::uint64_t DownloadSelectedPhoto(std::optional<FetchedAhead>& ahead, const SelectedPhoto& photo) {
  if (!ahead || ahead->url != PhotoUrl || ahead->albumDir != photo.albumDir) {
    return net::downloadToFile(net::threadHttpClient(), PhotoUrl, PhotoFile);
  }
  if (ahead->error) std::rethrow_exception(ahead->error);
  ahead->body->storeAs(PhotoFile);
  return ahead->body->size();
}

bool FileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

// Downloads (or, when asked, skips) the selected row's photo and tells how it went.
PhotoOutcome TakePhoto(std::optional<FetchedAhead>& ahead, const SelectedPhoto& photo, int k,
                       const WalkSettings& settings) {
  PhotoOutcome outcome;
  outcome.k = k;
  outcome.file = PhotoFile;
  outcome.url = PhotoUrl;
  outcome.folder = photo.albumDir;
  if (settings.skipExisting && FileExists(PhotoFile)) {
    outcome.kind = PhotoOutcome::Kind::Skipped;
    return outcome;
  }
  try {
    outcome.bytes = DownloadSelectedPhoto(ahead, photo);
  } catch (const net::StorageError& error) {
    outcome.kind = error.affectsFolder() ? PhotoOutcome::Kind::FolderFailed : PhotoOutcome::Kind::Failed;
    outcome.reason = error.affectsFolder() ? error.reason() : error.what();
    outcome.folder = error.folder();
  } catch (const std::exception& error) {
    outcome.kind = PhotoOutcome::Kind::Failed;
    outcome.reason = error.what();
  } catch (...) {
    outcome.kind = PhotoOutcome::Kind::Failed;
    outcome.reason = "unknown error";
  }
  return outcome;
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

void RunDownloadWalk(DownloadHost& host, std::uint64_t generation, const UiThreadAccess& ui,
                     const WalkSettings& settings) {
  WalkStep step;
  ui.run([&] {
    if (host.IsCurrentDownload(generation) && host.SelectFirstPhoto()) step = ReadStep(host);
  });
  if (step.photo) net::removeStaleTemporaryFiles(step.photo->albumDir);
  std::set<std::string> taken;
  std::optional<FetchedAhead> ahead;
  for (int k = 1; step.photo; ++k) {
    PhotoFile = UniquePhotoFileName(step.photo->albumDir, step.photo->caption, k, taken);
    taken.insert(PhotoFile);
    PhotoUrl = step.photo->url;
    const PhotoOutcome outcome = TakePhoto(ahead, *step.photo, k, settings);
    ahead.reset();
    if (outcome.kind == PhotoOutcome::Kind::FolderFailed) {
      // One message, and no further photo: each would fail the same way.
      ui.run([&] {
        if (host.IsCurrentDownload(generation)) host.ShowFolderError(outcome);
      });
      return;
    }
    // After a download, one step shows the error box if it failed, selects the next row,
    // writes the label and reads the row now selected, in the order a person would see them.
    // The step owns what it shares with this thread until the future says it is over.
    auto next = std::make_shared<WalkStep>();
    std::future<void> stepped = Start(ui, [&host, generation, k, outcome, next] {
      if (!host.IsCurrentDownload(generation)) return;
      if (outcome.kind == PhotoOutcome::Kind::Failed) {
        host.ShowDownloadError(outcome);
        // The box ran a message loop: the user may have started another download meanwhile.
        if (!host.IsCurrentDownload(generation)) return;
      }
      const bool moved = host.SelectNextPhoto();
      host.ShowProgress(k, outcome);
      if (moved) *next = ReadStep(host);
    });
    // The row after this one is fetched while the step runs, unless its photo is there
    // already and would be skipped.
    if (step.next) {
      const std::string nextFile = UniquePhotoFileName(step.photo->albumDir, step.next->caption, k + 1, taken);
      if (!(settings.skipExisting && FileExists(nextFile))) ahead = FetchAhead(step.next->url, step.photo->albumDir);
    }
    stepped.get();
    step = std::move(*next);
  }
}

}  // namespace app
