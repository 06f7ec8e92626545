// The download worker's walk over the photo table: from the first row to the last, each
// selected row's URL downloaded into the album folder as <caption><k>.jpg, a message box for
// each failed download, the selection moved along and the progress label written after every
// row.
//
// The table, the label, the message box and the module state they come from belong to the
// user-interface thread, so every read and change of them is carried there (onUi runs the work
// on that thread and waits); only the download itself runs on the worker's thread.
//
// A worker carries the generation it was started for. Pressing OK or double-clicking an album
// again moves the main window to a new generation; from then on every user-interface step of
// an older worker finds itself superseded and the worker ends without touching the tables, the
// label or the message box again. A download already under way when that happens finishes
// into the album folder that was current when it began (it was named then), so files land only
// in the folder current at the start of each download, and no two workers ever move the same
// selection or write the same label.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace app {

// The URL and target file of the photo this thread is downloading. Each worker thread has its
// own pair, so two workers never write the same strings.
extern thread_local std::string PhotoUrl;
extern thread_local std::string PhotoFile;

// One URL into one file, synchronously: true exactly when the whole body of a successful
// response is now in FileName (downloaded into a temporary file in the same folder and renamed
// on success). Every failure, a thrown one included, gives false.
bool DownloadUrlToFile(const std::string& Url, const std::string& FileName);

// albumDir + "/" + caption + k + ".jpg", the caption made one safe file-name piece (and cut so
// that the whole name stays within 255 bytes with its number and extension kept).
std::string PhotoFileName(const std::string& albumDir, const std::string& caption, int k);

// The selected photo row as the worker reads it, with the album folder current at that moment.
struct SelectedPhoto {
  std::string caption;
  std::string url;
  std::string albumDir;
};

// The main window as the worker sees it. Every call runs on the user-interface thread.
class DownloadHost {
 public:
  virtual ~DownloadHost() = default;
  // Whether generation is still the main window's current download.
  virtual bool IsCurrentDownload(std::uint64_t generation) const = 0;
  // Selects the photo table's first row; false when the table has no row.
  virtual bool SelectFirstPhoto() = 0;
  // The selected row's caption and URL (sub-item 2) with AlbumDir; nullopt without a selection.
  virtual std::optional<SelectedPhoto> CurrentPhoto() = 0;
  // The message box for a failed download; returns when it has been answered.
  virtual void ShowDownloadError() = 0;
  // Selects the row after the selected one; false (selection unchanged) when the selected row
  // is the last one (or nothing is selected).
  virtual bool SelectNextPhoto() = 0;
  // Writes the progress label for k photos done, out of PhotoCount.
  virtual void ShowProgress(int k) = 0;
};

using RunOnUiThread = std::function<void(const std::function<void()>&)>;

// The worker's body. Exceptions from onUi or the host pass out (the thread ends silently).
void RunDownloadWalk(DownloadHost& host, std::uint64_t generation, const RunOnUiThread& onUi);

// The progress text: "一共" N "张照片 以下载" K "张照片".
std::string ProgressText(int photoCount, int k);

}  // namespace app
