#include "app/walk_steps.h"

#include <filesystem>

#include "platform/system/utf8_path.h"


namespace app {
namespace {

std::string FileNameOf(const std::string& path) { return sys::utf8FromPath(sys::pathFromUtf8(path).filename()); }

enum class StepEnd { Next, WalkOver };

// Gives the photo its name, then records it (the file flushed first, so the record only ever
// calls whole what is whole); a failure to do either becomes the photo's outcome.
void Store(PlannedPhoto& planned, PhotoOutcome& outcome, AlbumRecordKeeper* record) {
  try {
    planned.body.storeAs(outcome.file);
    if (record != nullptr) record->stored(FileNameOf(outcome.file), planned.etag, planned.lastModified);
  } catch (...) {
    SetFailure(outcome, std::current_exception());
  }
}

// One photo's step. The photo gets its name, even when another download has taken over
// meanwhile (its folder was current when it began). Then, unless the walk was superseded, the
// error box if it failed, the next row selected and the label written, in the order a person
// sees them. The walk is over after the table's last row.
StepEnd Step(DownloadHost& host, std::uint64_t generation, PlannedPhoto& planned, AlbumRecordKeeper* record) {
  PhotoOutcome& outcome = planned.outcome;
  if (outcome.kind == PhotoOutcome::Kind::Stored) Store(planned, outcome, record);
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
