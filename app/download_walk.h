// The download worker's walk over the photo table: from the first row to the last, each row
// once, its URL downloaded into the album folder as <caption><k>.jpg, a message box for each
// failed download, the selection moved along and the progress label written after every row.
//
// The walk keeps its own position. The selection only shows a person where the walk stands:
// the worker sets it and never reads it back, so whatever the user does to it (a click on a
// row, keys, a tab into the table) changes neither which photo is fetched next nor its name.
//
// The table, the label, the message box and the module state they come from belong to the
// user-interface thread, so every read and change of them is carried there; only the download
// itself runs on the worker's thread.
//
// The worker keeps several photos in flight at once (the rows after the last one done, in
// order, over a few kept-alive connections) and writes each finished body into a hidden
// temporary file in the album folder. The steps that a person sees run on the user-interface
// thread strictly in row order, as many as are ready in one go: for each photo the step gives
// the photo its name, shows the error box if it failed, selects the next row and writes the
// label. So the steps, the names and the files are exactly those of a walk that downloads one
// photo after each step, and neither thread waits for the other photo by photo.
//
// A photo whose attempt fails in passing (a reset, a time-out, a body cut short, 429, 503, ...)
// waits for its back-off and is fetched again, up to the retries the settings allow; only then
// does it fail, at its place in the walk, so the label moves on only for a photo that is done
// or has finally failed. A service that says it is asked too fast (429, 503) gets fewer photos
// at once, and one that says when to come back (Retry-After) no request at all until then.
//
// No photo of a walk overwrites another photo of the same walk: a name that an earlier row of
// the walk already took (caption "p1" in row 1 and caption "p" in row 11 both make p11.jpg)
// gets " (2)", " (3)", ... before ".jpg"; names that do not collide stay as they are.
//
// A failed photo is told with its reason, at its place in the walk. A failure of the album
// folder itself (disk full, read-only, no permission, folder gone) ends the walk there with one
// message, since every further photo would fail the same way: the photos after it that were
// in flight are dropped, and no further one is requested. Until one photo has been written,
// the worker fetches one photo at a time, so that a folder that takes no file costs one request.
// A new walk first removes the temporary files that an interrupted walk left in the album
// folder, also when the album has no photo.
//
// An album folder with a record (app/album_record_file.h) is brought up to date rather than
// filled again: a photo the record holds whole keeps its file, whatever its row now, and is
// asked for with a conditional request (or not at all with skipExisting); a 304 or the same
// bytes leave it unchanged; a changed photo, or one whose file is missing or differs from the
// record, is fetched, the file there before set aside under an "(earlier)" name; new photos
// never take a name the record holds. Bodies are digested as they arrive, on the worker.
//
// A worker carries the generation it was started for. Pressing OK or double-clicking an album
// again moves the main window to a new generation; from then on every user-interface step of
// an older worker finds itself superseded and the worker ends without touching the tables, the
// label or the message box again; the photos it had in flight are dropped unstored. So files
// land only in the folder current at each step, and no two workers ever move the same
// selection or write the same label.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/album_record_file.h"
#include "platform/net/retry_policy.h"
#include "platform/system/thread_owned.h"
#include "platform/user/clock.h"

namespace app {

// The URL and target file of the photo this thread is downloading. Each worker thread has its
// own pair, so two workers never write the same strings (thread-owned rather than thread_local:
// see sys::ThreadOwned for what the Windows build's thread-local destructors get wrong).
extern sys::ThreadOwned<std::string> PhotoUrl;
extern sys::ThreadOwned<std::string> PhotoFile;

// One URL into one file, synchronously: true exactly when the whole body of a successful
// response is now in FileName (downloaded into a temporary file in the same folder and renamed
// on success). Every failure, a thrown one included, gives false.
bool DownloadUrlToFile(const std::string& Url, const std::string& FileName);

// albumDir + "/" + caption + k + ".jpg", the caption made one safe file-name piece (and cut so
// that the whole name stays within 255 bytes with its number and extension kept). A copy
// number above 1 adds " (copy)" before ".jpg".
std::string PhotoFileName(const std::string& albumDir, const std::string& caption, int k, int copy = 1);

// PhotoFileName with the first copy number whose name is not in taken (the names the walk
// gave so far, case-folded: "A12.jpg" and "a12.jpg" are one file where names ignore case),
// and that name case-folded (for taken, without folding it again).
struct UniqueName {
  std::string name;
  std::string folded;
};
UniqueName UniquePhotoFileName(const std::string& albumDir, const std::string& caption, int k,
                               const std::set<std::string>& taken);

// What became of one photo of a walk.
struct PhotoOutcome {
  enum class Kind {
    Stored,        // downloaded into file, new to the album folder
    Updated,       // the service changed the photo: stored, the version there before kept aside
    Restored,      // fetched again because its file was missing or differed from the record
    Unchanged,     // the album record's file is the service's photo still: left alone
    Skipped,       // file was there already and was left alone
    Failed,        // this photo failed; reason says why
    FolderFailed,  // the album folder refuses files; reason says why; the walk ends
  };
  Kind kind = Kind::Stored;
  int k = 0;  // the row's 1-based position in the walk
  std::string file;
  std::string url;
  std::string reason;
  std::string folder;
  std::string keptAside;    // the file the version there before went to (Updated, Restored)
  std::uint64_t bytes = 0;  // stored (Stored, Updated, Restored)
  int attempts = 0;         // requests made for the photo (0 when it needed none)
};

// What a walk has moved so far, for a front end that shows it while the walk runs: written by
// the walk's thread, read from any.
struct WalkMeter {
  // Body bytes received, counted as they arrive (photos still in flight included).
  std::atomic<std::uint64_t> bytesReceived{0};
  // Photos waiting for another attempt, and photos in flight at once now and at most.
  std::atomic<int> retriesWaiting{0};
  std::atomic<int> parallel{0};
  std::atomic<int> mostParallel{0};
};

// How a walk treats photos already on disk, how it fetches the others, and what it tells.
struct WalkSettings {
  // A photo whose file exists already is not fetched again (a file only ever appears whole),
  // in an album folder without a record; a folder's record decides for its own photos.
  bool skipExisting = false;
  // The modification time a stored photo gets: the service's Last-Modified, or when the
  // photo was taken as its EXIF data says (where it says it).
  enum class ModificationTime { Service, Capture } modificationTime = ModificationTime::Service;
  // Kept up to date when given.
  std::shared_ptr<WalkMeter> meter;
  // Which failures are tried again, how often, and after how long.
  net::RetryPolicy retry{};
  // The most photos in flight at once; 1 fetches them strictly one after the other.
  int parallel = 4;
  // The clock that back-offs and the service's waits run on; nullptr: the real time.
  user::Clock* clock = nullptr;
};

// A photo row as the worker reads it, with the album folder current at that moment.
struct PhotoRow {
  std::string caption;
  std::string url;
  std::string albumDir;
  std::string description;
  bool operator==(const PhotoRow&) const = default;
};

// The main window as the worker sees it. Every call runs on the user-interface thread.
class DownloadHost {
 public:
  virtual ~DownloadHost() = default;
  // Whether generation is still the main window's current download.
  virtual bool IsCurrentDownload(std::uint64_t generation) const = 0;
  // The album folder the walk downloads into (AlbumDir).
  virtual std::string CurrentAlbumDir() = 0;
  // The album the walk downloads, as the service named it: the folder's album record is kept
  // for it. None (no record kept) by default.
  virtual std::optional<AlbumOrigin> CurrentAlbum() { return std::nullopt; }
  // Selects the photo table's row (0-based) for the eye: the walk never reads the selection
  // back. False (selection unchanged) when the table has no such row.
  virtual bool SelectPhotoRow(int row) = 0;
  // The message box for a failed download; returns when it has been answered.
  virtual void ShowDownloadError(const PhotoOutcome& failure) = 0;
  // The one message for an album folder that refuses files; returns when it has been
  // answered. The walk ends after it.
  virtual void ShowFolderError(const PhotoOutcome& failure) = 0;
  // The caption and URL of rows first, first + 1, ... (count at most, fewer at the table's
  // end), with AlbumDir; the selection is left alone.
  virtual std::vector<PhotoRow> PhotoRows(int first, int count) = 0;
  // Writes the progress label for k photos done, out of PhotoCount; done is the k-th photo's
  // outcome.
  virtual void ShowProgress(int k, const PhotoOutcome& done) = 0;
  // After the last row: the files of the album folder kept for photos the service no longer
  // lists (their paths).
  virtual void ShowKeptGone(const std::vector<std::string>& files) { (void)files; }
};

// How the worker reaches the user-interface thread: run carries work there and waits for it;
// queue carries it there and returns at once (work that can no longer run is dropped unrun).
struct UiThreadAccess {
  std::function<void(const std::function<void()>&)> run;
  std::function<void(std::function<void()>)> queue;
};

// The worker's body. Exceptions from the user-interface steps or the host pass out (the thread
// ends silently); a step that was dropped unrun ends the walk. While *stop (when given) is
// true the walk ends at once, its transfers dropped and no temporary file left behind.
void RunDownloadWalk(DownloadHost& host, std::uint64_t generation, const UiThreadAccess& ui,
                     const WalkSettings& settings = {}, const std::atomic<bool>* stop = nullptr);

// The progress text: "一共" N "张照片 以下载" K "张照片".
std::string ProgressText(int photoCount, int k);

// What a walk has done to the photos whose turn came, by kind.
struct WalkTally {
  int stored = 0;  // new
  int updated = 0;
  int restored = 0;
  int unchanged = 0;
  int skipped = 0;
  int failed = 0;
  void count(PhotoOutcome::Kind kind);
  // Whether the album record knew photos of the walk (a walk that brings a copy up to date).
  bool synced() const { return updated + restored + unchanged > 0; }
};

// When the walk brought a copy up to date, how many photos were new and unchanged:
// "新2张，未变10张"; empty for a first download.
std::string SyncCountsText(const WalkTally& tally);

// The progress text followed by the sync counts in brackets, when there are any:
// "一共12张照片 以下载12张照片（新2张，未变10张）". The command line prints it whole; the window's
// label is too narrow for it, so the window shows the counts on the gauge instead.
std::string ProgressText(int photoCount, int k, const WalkTally& tally);

// What the photo table's progress column says of a photo whose turn has come.
std::string PhotoStateText(PhotoOutcome::Kind kind);

}  // namespace app
