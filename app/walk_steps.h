// The two halves of a download walk and what passes between them. The worker plans the rows
// after the last one planned as photos, fetches them several at a time and hands each finished
// photo over in row order; the user-interface thread runs the handed-over photos' steps
// (ApplyReadySteps) and tells the worker where the walk stands.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "app/download_walk.h"
#include "platform/net/url_download.h"

namespace app {

// One row of the walk, from its planning by the worker to its step.
struct PlannedPhoto {
  int row = 0;    // the table row it was planned for (0-based)
  PhotoRow photo;  // the row as the worker read it
  // The outcome so far: Stored means a body waits in a finished temporary file to be named
  // outcome.file by its step; the other kinds are final.
  PhotoOutcome outcome;
  net::DownloadedBody body;
  bool finished = false;         // the outcome is final (Stored: the body is in its file)
  std::uint64_t transfer = 0;    // its transfer while one runs
  // Attempts so far; a photo that failed in passing waits until retryAt (on the walk's clock).
  int attempts = 0;
  std::chrono::milliseconds retryAt{0};
  std::uint64_t round = 0;  // the pacer's round its last attempt started in
  std::string request;      // the URL requested, and the origin of its host
  std::string host;
  // What the album record knows of the photo, when it knows it: its file is checked with a
  // conditional request (Whole), or fetched again (Differs, Missing).
  std::optional<KnownPhoto> known;
  // What the step puts in the record for a stored photo: the body's digest, the validators
  // the answer carried, the photo's address and capture time.
  ReceivedPhoto received;
  // Not empty: the file under the photo's name goes aside, for this reason, before the body
  // takes its name.
  std::string asideReason;
};

// Shared by the worker and the steps; every field under mutex.
struct WalkMail {
  std::mutex mutex;
  // Finished photos, in row order, waiting for their steps.
  std::deque<std::unique_ptr<PlannedPhoto>> ready;
  // A call of ApplyReadySteps is on its way to the user-interface thread or running there.
  bool stepsQueued = false;
  // Steps done (the k of the last one).
  int done = 0;
  // The walk is over (its last row, a superseded walk, a failed folder, an error of the steps
  // in error, or the steps could no longer reach the user-interface thread).
  bool ended = false;
  std::exception_ptr error;
  // The worker has nothing to do until steps are done: it is woken after each run of steps.
  bool workerWaits = false;
  // The worker has left: nobody reads the mail any more.
  bool workerGone = false;
  // The album record the steps bring up to date as photos are stored; set before the first
  // step, when a record is kept.
  std::shared_ptr<AlbumRecordKeeper> record;
  // Wakes the worker; called under mutex, only while the worker is there.
  std::function<void()> wakeWorker;

  // Ends the walk (with error, if any) and wakes the worker.
  void end(std::exception_ptr failure = nullptr);
};

// Makes failure (a thrown error) the photo's outcome: a failure of the album folder as a whole
// is FolderFailed, any other Failed, with its reason.
void SetFailure(PhotoOutcome& outcome, std::exception_ptr failure);

// On the user-interface thread: runs the steps of the ready photos in order until none is
// left or the walk ends.
void ApplyReadySteps(DownloadHost& host, std::uint64_t generation, WalkMail& mail);

}  // namespace app
