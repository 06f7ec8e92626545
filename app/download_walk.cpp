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

// Each photo costs one trip to the user-interface thread: after a download, one call shows the
// error box if it failed, selects the next row, writes the label and reads the row now selected,
// in the order a person would see them.
void RunDownloadWalk(DownloadHost& host, std::uint64_t generation, const RunOnUiThread& onUi) {
  std::optional<SelectedPhoto> photo;
  onUi([&] {
    if (host.IsCurrentDownload(generation) && host.SelectFirstPhoto()) photo = host.CurrentPhoto();
  });
  for (int k = 1; photo; ++k) {
    PhotoFile = PhotoFileName(photo->albumDir, photo->caption, k);
    PhotoUrl = photo->url;
    const bool downloaded = DownloadUrlToFile(PhotoUrl, PhotoFile);
    onUi([&] {
      photo.reset();
      if (!host.IsCurrentDownload(generation)) return;
      if (!downloaded) {
        host.ShowDownloadError();
        // The box ran a message loop: the user may have started another download meanwhile.
        if (!host.IsCurrentDownload(generation)) return;
      }
      const bool moved = host.SelectNextPhoto();
      host.ShowProgress(k);
      if (moved) photo = host.CurrentPhoto();
    });
  }
}

}  // namespace app
