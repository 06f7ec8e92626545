#include "app/download_walk.h"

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

void RunDownloadWalk(DownloadHost& host, std::uint64_t generation, const RunOnUiThread& onUi) {
  bool go = false;
  onUi([&] { go = host.IsCurrentDownload(generation) && host.SelectFirstPhoto(); });
  if (!go) return;
  for (int k = 1;; ++k) {
    std::optional<SelectedPhoto> photo;
    onUi([&] {
      if (host.IsCurrentDownload(generation)) photo = host.CurrentPhoto();
    });
    if (!photo) return;
    PhotoFile = PhotoFileName(photo->albumDir, photo->caption, k);
    PhotoUrl = photo->url;
    const bool downloaded = DownloadUrlToFile(PhotoUrl, PhotoFile);
    bool current = false;
    bool moved = false;
    onUi([&] {
      current = host.IsCurrentDownload(generation);
      if (!current) return;
      if (!downloaded) host.ShowDownloadError();
    });
    if (!current) return;
    onUi([&] {
      // The message box ran a message loop: the user may have started another download.
      current = host.IsCurrentDownload(generation);
      if (!current) return;
      moved = host.SelectNextPhoto();
      host.ShowProgress(k);
    });
    if (!current || !moved) return;
  }
}

}  // namespace app
