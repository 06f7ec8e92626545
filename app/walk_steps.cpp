#include "app/walk_steps.h"


namespace app {
namespace {

enum class StepEnd { Next, WalkOver, Elsewhere };

// Gives the photo its name; a failure to do so becomes the photo's outcome.
void Store(PlannedPhoto& planned, PhotoOutcome& outcome) {
  try {
    planned.body.storeAs(outcome.file);
  } catch (...) {
    SetFailure(outcome, std::current_exception());
  }
}

// One photo's step. The photo is the walk's when its row is the one the previous step left
// selected (read): it gets its name then, even when another download has taken over meanwhile
// (its folder was current when it began). Then, unless the walk was superseded, the error box
// if it failed, the next row selected, the label written and the selected row read for the
// next photo, in the order a person sees them.
StepEnd Step(DownloadHost& host, std::uint64_t generation, PlannedPhoto& planned, SelectedRow& read) {
  if (read.row != planned.row || read.photo != planned.photo) return StepEnd::Elsewhere;
  PhotoOutcome& outcome = planned.outcome;
  if (outcome.kind == PhotoOutcome::Kind::Stored) Store(planned, outcome);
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
  const bool moved = host.SelectNextPhoto();
  host.ShowProgress(outcome.k, outcome);
  if (!moved) return StepEnd::WalkOver;
  std::optional<SelectedPhoto> selected = host.CurrentPhoto();
  if (!selected) return StepEnd::WalkOver;
  read = {host.SelectedPhotoRow(), std::move(*selected)};
  return StepEnd::Next;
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
    {
      std::lock_guard lock(mail.mutex);
      while (!mail.ready.empty() && mail.ready.front()->plan != mail.plan) mail.ready.pop_front();
      if (mail.ended || mail.ready.empty()) {
        // A worker that waits for steps hears about them once a run of them is over; a busy
        // one reads them when it next looks.
        mail.stepsQueued = false;
        if (mail.workerWaits && !mail.workerGone && mail.wakeWorker) mail.wakeWorker();
        return;
      }
      planned = std::move(mail.ready.front());
      mail.ready.pop_front();
    }
    // Only steps read and write the selected row; the worker reads it in restartRow.
    SelectedRow& read = mail.selected;
    StepEnd end = StepEnd::WalkOver;
    std::exception_ptr failure;
    try {
      end = Step(host, generation, *planned, read);
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(mail.mutex);
    if (end == StepEnd::Next) {
      mail.done = planned->outcome.k;
    } else if (end == StepEnd::Elsewhere) {
      // The walk goes on from the selected row: what was fetched for the others is dropped.
      ++mail.plan;
      mail.restartRow = read.row;
      mail.ready.clear();
      if (!mail.workerGone && mail.wakeWorker) mail.wakeWorker();
    } else {
      mail.end(failure);
    }
  }
}

}  // namespace app
