#include "app/walk_steps.h"

#include <filesystem>

#include "platform/system/utf8_path.h"


namespace app {
namespace {

std::string FileNameOf(const std::string& path) { return sys::utf8FromPath(sys::pathFromUtf8(path).filename()); }

enum class StepEnd { Next, WalkOver };

namespace fs = std::filesystem;

// The first name beside file that no file has: "p1 (earlier).jpg", "p1 (earlier 2).jpg", ...
fs::path FreeAsideName(const fs::path& file) {
  const fs::path stem = file.stem();
  const fs::path extension = file.extension();
  for (int n = 1;; ++n) {
    fs::path candidate = file.parent_path() / stem;
    candidate += sys::pathFromUtf8(n == 1 ? " (earlier)" : " (earlier " + std::to_string(n) + ")");
    candidate += extension;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
  }
}

// The file under the photo's name goes aside, under a name no file has, so that the body
// takes the name and the version the user had is kept; the record follows it there.
void SetAside(PlannedPhoto& planned, PhotoOutcome& outcome, AlbumRecordKeeper* record) {
  const fs::path file = sys::pathFromUtf8(outcome.file);
  std::error_code error;
  if (!fs::exists(fs::symlink_status(file, error))) return;
  const fs::path aside = FreeAsideName(file);
  fs::rename(file, aside);  // throws: the photo fails, its file left as it was
  outcome.keptAside = sys::utf8FromPath(aside);
  if (record != nullptr) record->setAside(FileNameOf(outcome.file), FileNameOf(outcome.keptAside), planned.asideReason);
}

// Gives the photo its name (the file there before set aside when the photo is one the record
// knows), then records it; a failure of either becomes the photo's outcome.
void Store(PlannedPhoto& planned, PhotoOutcome& outcome, AlbumRecordKeeper* record) {
  try {
    if (!planned.asideReason.empty()) SetAside(planned, outcome, record);
    planned.body.storeAs(outcome.file);
    if (record != nullptr) record->stored(FileNameOf(outcome.file), planned.received);
  } catch (...) {
    SetFailure(outcome, std::current_exception());
  }
}

// The record takes what the answer said of a photo found unchanged.
void KeepUnchanged(const PlannedPhoto& planned, PhotoOutcome& outcome, AlbumRecordKeeper* record) {
  if (record == nullptr) return;
  try {
    record->unchanged(FileNameOf(outcome.file), planned.received.address, planned.received.etag,
                      planned.received.lastModified);
  } catch (...) {
    // The record still holds the file as whole; the validators are asked again next time.
  }
}

bool StoresBody(PhotoOutcome::Kind kind) {
  return kind == PhotoOutcome::Kind::Stored || kind == PhotoOutcome::Kind::Updated || kind == PhotoOutcome::Kind::Restored;
}

// One photo's step. The photo gets its name, even when another download has taken over
// meanwhile (its folder was current when it began). Then, unless the walk was superseded, the
// error box if it failed, the next row selected and the label written, in the order a person
// sees them. The walk is over after the table's last row.
StepEnd Step(DownloadHost& host, std::uint64_t generation, PlannedPhoto& planned, AlbumRecordKeeper* record) {
  PhotoOutcome& outcome = planned.outcome;
  if (StoresBody(outcome.kind)) Store(planned, outcome, record);
  if (outcome.kind == PhotoOutcome::Kind::Unchanged) KeepUnchanged(planned, outcome, record);
  if (!host.IsCurrentDownload(generation)) return StepEnd::WalkOver;
  if (outcome.kind == PhotoOutcome::Kind::FolderFailed) {
    // One message, and no further photo: each would fail the same way.
    host.ShowFolderError(outcome);
    return StepEnd::WalkOver;
  }
  if (outcome.kind == PhotoOutcome::Kind::Failed) {
    host.ShowDownloadError(outcome);
    // The box ran a message loop: the user may have started another download meanwhile.
    if (!host.IsCurrentDownload(generation)) return StepEnd::WalkOver;
  }
  const bool moved = host.SelectPhotoRow(planned.row + 1);
  host.ShowProgress(outcome.k, outcome);
  return moved ? StepEnd::Next : StepEnd::WalkOver;
}

}  // namespace

void SetFailure(PhotoOutcome& outcome, std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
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
}

void WalkMail::end(std::exception_ptr failure) {
  if (ended) return;
  ended = true;
  error = std::move(failure);
  ready.clear();
  if (!workerGone && wakeWorker) wakeWorker();
}

void ApplyReadySteps(DownloadHost& host, std::uint64_t generation, WalkMail& mail) {
  for (;;) {
    std::unique_ptr<PlannedPhoto> planned;
    std::shared_ptr<AlbumRecordKeeper> record;
    {
      std::lock_guard lock(mail.mutex);
      if (mail.ended || mail.ready.empty()) {
        // A worker that waits for steps hears about them once a run of them is over; a busy
        // one reads them when it next looks.
        mail.stepsQueued = false;
        if (mail.workerWaits && !mail.workerGone && mail.wakeWorker) mail.wakeWorker();
        return;
      }
      planned = std::move(mail.ready.front());
      mail.ready.pop_front();
      record = mail.record;
    }
    StepEnd end = StepEnd::WalkOver;
    std::exception_ptr failure;
    try {
      end = Step(host, generation, *planned, record.get());
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(mail.mutex);
    if (end == StepEnd::Next) {
      mail.done = planned->outcome.k;
    } else {
      mail.end(failure);
    }
  }
}

}  // namespace app
