#include "app/download_walk.h"

#include <chrono>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "app/album_folders.h"
#include "app/photo_capture_time.h"
#include "app/safe_path_component.h"
#include "app/walk_steps.h"
#include "platform/net/http_url.h"
#include "platform/net/parallel_http_client.h"
#include "platform/net/request_pacer.h"
#include "platform/net/url_download.h"
#include "platform/system/utf8_path.h"

namespace app {

sys::ThreadOwned<std::string> PhotoUrl;
sys::ThreadOwned<std::string> PhotoFile;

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
  return sys::joinPath(albumDir, safePathComponent(caption, tail));
}

UniqueName UniquePhotoFileName(const std::string& albumDir, const std::string& caption, int k,
                               const std::set<std::string>& taken) {
  for (int copy = 1;; ++copy) {
    std::string name = PhotoFileName(albumDir, caption, k, copy);
    std::string folded = CaseFolded(name);
    if (!taken.contains(folded)) return {std::move(name), std::move(folded)};
  }
}

std::string ProgressText(int photoCount, int k) {
  return "一共" + std::to_string(photoCount) + "张照片 以下载" + std::to_string(k) + "张照片";
}

void WalkTally::count(PhotoOutcome::Kind kind) {
  switch (kind) {
    case PhotoOutcome::Kind::Stored: ++stored; break;
    case PhotoOutcome::Kind::Updated: ++updated; break;
    case PhotoOutcome::Kind::Restored: ++restored; break;
    case PhotoOutcome::Kind::Unchanged: ++unchanged; break;
    case PhotoOutcome::Kind::Skipped: ++skipped; break;
    case PhotoOutcome::Kind::Failed:
    case PhotoOutcome::Kind::FolderFailed: ++failed; break;
  }
}

std::string SyncCountsText(const WalkTally& tally) {
  if (!tally.synced()) return {};
  return "新" + std::to_string(tally.stored) + "张，未变" + std::to_string(tally.unchanged + tally.skipped) + "张";
}

std::string ProgressText(int photoCount, int k, const WalkTally& tally) {
  std::string text = ProgressText(photoCount, k);
  if (!tally.synced()) return text;
  return text + "（" + SyncCountsText(tally) + "）";
}

std::string PhotoStateText(PhotoOutcome::Kind kind) {
  switch (kind) {
    case PhotoOutcome::Kind::Stored:
    case PhotoOutcome::Kind::Restored: return "下载完成";
    case PhotoOutcome::Kind::Updated: return "下载完成(已更新)";
    case PhotoOutcome::Kind::Unchanged:
    case PhotoOutcome::Kind::Skipped: return "下载完成(未变)";
    case PhotoOutcome::Kind::Failed:
    case PhotoOutcome::Kind::FolderFailed: return "下载出错";
  }
  return {};
}

namespace {

// Photos planned ahead of their steps: bounds what waits in memory and in temporary files.
constexpr int kAhead = 48;
// Rows read from the table in one visit to the user-interface thread.
constexpr int kRowsRead = 256;
// Finished photos are handed to the steps in runs of this many, or once the first of them has
// waited kHandOverDelay, or when no transfer is left running: the user-interface thread then
// runs a few dozen steps in one visit and repaints once for them, instead of being woken for
// every photo (a person sees the label move on many times a second either way).
constexpr int kHandOverRun = 16;
constexpr std::chrono::milliseconds kHandOverDelay{5};
// Longest wait for the network before looking at the steps' mail and the stop flag again.
constexpr std::chrono::milliseconds kLongestWait{50};

bool FileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(sys::pathFromUtf8(name), error);
}

// The worker's side of a walk.
class Walk {
 public:
  Walk(DownloadHost& host, std::uint64_t generation, const UiThreadAccess& ui, const WalkSettings& settings,
       const std::atomic<bool>* stop)
      : host_(host), generation_(generation), ui_(ui), settings_(settings), stop_(stop),
        clock_(settings.clock != nullptr ? *settings.clock : realClock_), mail_(std::make_shared<WalkMail>()),
        http_(std::max(1, settings.parallel)), pacer_(http_.lanes()), random_(std::random_device{}()),
        maxFileBytes_(net::defaultHttpOptions().maxFileBytes) {
    http_.setStopFlag(stop);
    mail_->wakeWorker = [this] { http_.wake(); };
  }

  ~Walk() {
    // The steps may still run (or be on their way): from now on they find nobody to tell.
    {
      std::lock_guard lock(mail_->mutex);
      mail_->workerGone = true;
      mail_->ready.clear();
    }
    http_.cancelAll();
  }

  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  void run() {
    std::string albumDir;
    std::optional<AlbumOrigin> album;
    ui_.run([&] {
      if (!host_.IsCurrentDownload(generation_)) return;
      albumDir = host_.CurrentAlbumDir();
      album = host_.CurrentAlbum();
      rows_ = host_.PhotoRows(0, kRowsRead);
      if (!rows_.empty()) host_.SelectPhotoRow(0);
    });
    if (!albumDir.empty()) net::removeStaleTemporaryFiles(albumDir);
    if (!albumDir.empty() && album) {
      auto keeper = std::make_shared<AlbumRecordKeeper>(albumDir, *album);
      if (keeper->keeping()) {
        // No new photo takes the name of a file the record holds.
        for (const std::string& file : keeper->files()) taken_.insert(CaseFolded(sys::joinPath(albumDir, file)));
        // The folder took the record: it takes files, so photos go several at once from the start.
        written_ = true;
        record_ = keeper;
        std::lock_guard lock(mail_->mutex);
        mail_->record = std::move(keeper);
      }
    }
    walkRows();
    if (!record_) return;
    std::vector<std::string> gone = record_->finish(tableEnd_ && !folderFailed_ && !stopped());
    if (gone.empty()) return;
    for (std::string& file : gone) file = sys::joinPath(albumDir, file);
    ui_.run([&] {
      if (host_.IsCurrentDownload(generation_)) host_.ShowKeptGone(gone);
    });
  }

 private:
  using Millis = std::chrono::milliseconds;

  void walkRows() {
    if (rows_.empty()) return;
    while (!stopped()) {
      if (readMail()) return;
      plan();
      startTransfers();
      meterPacing();
      pause(handOver());
    }
  }

  bool stopped() const { return stop_ != nullptr && stop_->load(); }
  Millis now() const { return Millis(clock_.now()); }
  int inFlight() const { return http_.lanes() - http_.idleLanes(); }
  static bool waitsToRetry(const PlannedPhoto& photo) {
    return !photo.finished && photo.transfer == 0 && photo.attempts > 0;
  }

  // Waits at most forSteps for the network (a transfer ending, or a wake from the steps), and
  // no longer than until the next photo that waits to be tried again may go.
  void pause(Millis forSteps) {
    std::optional<Millis> due;
    for (const auto& planned : pending_) {
      if (!waitsToRetry(*planned)) continue;
      const Millis at = std::max(planned->retryAt, pacer_.hostFreeAt(planned->host));
      due = due ? std::min(*due, at) : at;
    }
    const Millis left = due ? *due - now() : Millis(0);
    // A retry that is due already waits for a place among the transfers.
    if (left <= Millis(0)) return http_.wait(forSteps);
    // Time that does not pass by itself (the tests' clock) moves on to the retry at once when
    // nothing else can happen before it.
    if (!clock_.isReal() && inFlight() == 0) return clock_.sleep(left.count());
    http_.wait(std::min(forSteps, left));
  }

  // Puts the pacing on the meter, when there is one: photos waiting for another attempt, and
  // photos in flight at once now and at most.
  void meterPacing() const {
    if (!settings_.meter) return;
    int waiting = 0;
    for (const auto& planned : pending_) waiting += waitsToRetry(*planned) ? 1 : 0;
    settings_.meter->retriesWaiting.store(waiting, std::memory_order_relaxed);
    settings_.meter->parallel.store(pacer_.atOnce(), std::memory_order_relaxed);
    settings_.meter->mostParallel.store(pacer_.mostAtOnce(), std::memory_order_relaxed);
  }

  // Takes in what the steps said. True when the walk is over.
  bool readMail() {
    {
      std::lock_guard lock(mail_->mutex);
      if (mail_->ended) {
        if (mail_->error) std::rethrow_exception(mail_->error);
        return true;
      }
      done_ = mail_->done;
    }
    // Every photo planned had its step, yet the walk goes on: the table has more rows than it
    // had when they were read.
    if (pending_.empty() && tableEnd_ && done_ == nextK_ - 1) {
      if (rereadAtEnd_) return true;
      rereadAtEnd_ = true;
      tableEnd_ = false;
    }
    return false;
  }

  // Plans the rows after the last one planned, up to kAhead photos ahead of the steps.
  void plan() {
    while (!folderFailed_ && !tableEnd_ && nextK_ - 1 - done_ < kAhead) {
      if (nextRow_ - rowsFrom_ >= int(rows_.size())) {
        readRows();
        if (tableEnd_) return;
      }
      auto planned = std::make_unique<PlannedPhoto>();
      planned->row = nextRow_;
      planned->photo = rows_[std::size_t(nextRow_ - rowsFrom_)];
      PhotoOutcome& outcome = planned->outcome;
      outcome.k = nextK_;
      UniqueName unique = UniquePhotoFileName(planned->photo.albumDir, planned->photo.caption, nextK_, taken_);
      outcome.file = unique.name;
      outcome.url = planned->photo.url;
      outcome.folder = planned->photo.albumDir;
      if (record_) {
        record_->listed(ListedPhoto{nextK_, planned->photo.caption, planned->photo.description, planned->photo.url});
        planFromRecord(*planned);
      } else if (settings_.skipExisting && FileExists(outcome.file)) {
        outcome.kind = PhotoOutcome::Kind::Skipped;
        planned->finished = true;
      }
      // The record may have given the photo the file it holds for it instead.
      taken_.insert(outcome.file == unique.name ? std::move(unique.folded) : CaseFolded(outcome.file));
      pending_.push_back(std::move(planned));
      ++nextK_;
      ++nextRow_;
    }
  }

  // What the album record says of the photo: a file of a folder being adopted is taken in as
  // it is, with no request; a photo the record knows keeps the file it has (wherever the
  // photo now stands in the list), checked with a conditional request while the file is
  // whole and fetched again when it is not.
  void planFromRecord(PlannedPhoto& planned) const {
    PhotoOutcome& outcome = planned.outcome;
    const std::string name = sys::utf8FromPath(sys::pathFromUtf8(outcome.file).filename());
    planned.received.address = planned.photo.url;
    if (record_->adopting()) {
      const std::optional<StoredPhoto> found = record_->found(name, planned.photo.url);
      if (!found) return;
      outcome.kind = PhotoOutcome::Kind::Unchanged;
      planned.finished = true;
      dateKeptFile(outcome.file, found->captured);
      return;
    }
    planned.known = record_->known(planned.photo.url, name);
    if (!planned.known) return;
    outcome.file = sys::joinPath(planned.photo.albumDir, planned.known->entry.file);
    if (planned.known->state == KnownPhoto::State::Whole) {
      // Asked to leave what is there alone: the service is not even asked.
      if (settings_.skipExisting) {
        outcome.kind = PhotoOutcome::Kind::Skipped;
        planned.finished = true;
        dateKeptFile(outcome.file, planned.known->entry.captured);
      }
      return;
    }
    outcome.kind = PhotoOutcome::Kind::Restored;
    if (planned.known->state == KnownPhoto::State::Differs) planned.asideReason = "differed from its record";
  }

  // Asked to date stored photos by when they were taken: a file kept as it is gets the capture
  // time its record entry holds, as a file stored now would. Its bytes are not touched, and a
  // file that cannot be re-dated stays as it is.
  void dateKeptFile(const std::string& file, const std::string& captured) const {
    if (settings_.modificationTime != WalkSettings::ModificationTime::Capture) return;
    const std::optional<CaptureTime> taken = RecordedCaptureTime(captured);
    if (!taken) return;
    std::error_code error;
    std::filesystem::last_write_time(sys::pathFromUtf8(file), std::chrono::file_clock::from_sys(taken->time), error);
  }

  // Whether bodies are digested and their capture time read as they arrive: for the record,
  // or for the modification time.
  bool inspectsBodies() const {
    return record_ || settings_.modificationTime == WalkSettings::ModificationTime::Capture;
  }

  // The conditional request for a photo whose recorded file is whole.
  static net::RequestValidators ValidatorsOf(const PlannedPhoto& planned) {
    if (!planned.known || planned.known->state != KnownPhoto::State::Whole) return {};
    return {planned.known->entry.etag, planned.known->entry.lastModified};
  }

  void readRows() {
    std::vector<PhotoRow> rows;
    const int first = nextRow_;
    ui_.run([&] {
      if (host_.IsCurrentDownload(generation_)) rows = host_.PhotoRows(first, kRowsRead);
    });
    rows_ = std::move(rows);
    rowsFrom_ = first;
    tableEnd_ = rows_.empty();
  }

  // Starts the planned photos in row order while the pacer allows more in flight, each photo
  // that waits to be tried again once its time has come and its host takes requests; one at a
  // time until a photo has been written, so that a folder that takes no file costs one request.
  void startTransfers() {
    const Millis time = now();
    for (auto& planned : pending_) {
      if (inFlight() >= (written_ ? pacer_.atOnce() : 1)) return;
      if (planned->finished || planned->transfer != 0 || planned->retryAt > time) continue;
      PlannedPhoto* photo = planned.get();
      try {
        if (photo->request.empty()) {
          photo->request = net::DownloadedBody::requestUrl(photo->photo.url);
          photo->host = net::parseHttpUrl(photo->request).origin();
        }
        if (pacer_.hostFreeAt(photo->host) > time) continue;
        PhotoUrl.get() = photo->photo.url;
        PhotoFile.get() = photo->outcome.file;
        ++photo->attempts;
        photo->round = pacer_.round();
        if (inspectsBodies()) photo->body.digestAsReceived(kCaptureTimeLeadBytes);
        photo->transfer = http_.start(photo->request, counted(photo->body.receiver(maxFileBytes_, photo->photo.albumDir)),
                                      net::BodyEncoding::AsSent,
                                      [this, photo](std::exception_ptr failure, const net::HttpAnswerInfo& answer) {
                                        received(*photo, failure, answer);
                                      },
                                      ValidatorsOf(*photo));
      } catch (...) {
        photo->finished = true;
        photo->outcome.attempts = photo->attempts;
        SetFailure(photo->outcome, std::current_exception());
      }
    }
  }

  // The sink with every piece counted on the meter, when there is one.
  net::HttpClient::BodySink counted(net::HttpClient::BodySink sink) const {
    if (!settings_.meter) return sink;
    return [sink = std::move(sink), meter = settings_.meter](std::string_view piece) {
      meter->bytesReceived.fetch_add(piece.size(), std::memory_order_relaxed);
      return sink(piece);
    };
  }

  // A transfer ended: the body goes into a finished temporary file, ready to be named; a
  // failure in passing makes the photo wait for another attempt while it has attempts left.
  void received(PlannedPhoto& photo, std::exception_ptr failure, const net::HttpAnswerInfo& answer) {
    photo.transfer = 0;
    if (!failure) {
      try {
        photo.received.etag = answer.etag;
        photo.received.lastModified = answer.lastModifiedText;
        if (answer.status == 304 || sameAsRecorded(photo)) {
          // Nothing to store: the file the record holds is the service's photo still.
          photo.outcome.kind = PhotoOutcome::Kind::Unchanged;
          photo.body = net::DownloadedBody();
          if (photo.known) dateKeptFile(photo.outcome.file, photo.known->entry.captured);
        } else {
          accept(photo, answer);
        }
      } catch (...) {
        failure = std::current_exception();
      }
    }
    photo.outcome.attempts = photo.attempts;
    if (!failure) {
      photo.finished = true;
      pacer_.succeeded();
      return;
    }
    const net::RetryDecision decision = net::decideRetry(settings_.retry, failure, answer, photo.attempts,
                                                         std::uniform_real_distribution<double>(0.0, 1.0)(random_));
    if (decision.slowDown) pacer_.slowDown(photo.round);
    if (decision.hostWait) pacer_.holdHost(photo.host, now() + *decision.hostWait);
    if (decision.retry) {
      // What arrived of this attempt goes; the next one starts afresh.
      photo.body = net::DownloadedBody();
      photo.retryAt = now() + decision.wait;
      return;
    }
    photo.finished = true;
    SetFailure(photo.outcome, failure);
    if (!decision.reason.empty()) photo.outcome.reason += "; " + decision.reason;
    if (photo.outcome.kind != PhotoOutcome::Kind::FolderFailed) return;
    // Nothing after it is fetched: its step ends the walk.
    folderFailed_ = true;
    while (pending_.back().get() != &photo) {
      http_.cancel(pending_.back()->transfer);
      pending_.pop_back();
    }
  }

  // Whether the body received is the bytes of the photo's whole recorded file (a service
  // that answers a conditional request with the photo itself).
  bool sameAsRecorded(PlannedPhoto& photo) const {
    if (!photo.known || photo.known->state != KnownPhoto::State::Whole) return false;
    return photo.body.size() == photo.known->entry.size && photo.body.sha256() == photo.known->entry.sha256;
  }

  // Takes a received body as the photo's new file: checked, digested for the record, given
  // its modification time and written into a finished temporary file to be named by its step.
  void accept(PlannedPhoto& photo, const net::HttpAnswerInfo& answer) {
    photo.body.checkReceived(answer.contentType);
    std::optional<CaptureTime> captured;
    if (inspectsBodies()) {
      photo.received.size = photo.body.size();
      photo.received.sha256 = photo.body.sha256();
      captured = CaptureTimeOf(photo.body.leadingBytes());
      if (captured) photo.received.captured = captured->text;
    }
    if (captured && settings_.modificationTime == WalkSettings::ModificationTime::Capture) {
      photo.body.keepModificationTime(captured->time);
    } else if (answer.lastModified) {
      photo.body.keepModificationTime(*answer.lastModified);
    }
    if (photo.known && photo.known->state == KnownPhoto::State::Whole) {
      photo.outcome.kind = PhotoOutcome::Kind::Updated;
      photo.asideReason = "changed on the service";
    }
    photo.body.stage(photo.photo.albumDir);
    photo.outcome.bytes = photo.body.size();
    written_ = true;
  }

  // Hands the finished photos at the front over to the steps, in row order, in runs. Returns
  // how long the worker may wait for the network before it should look again.
  std::chrono::milliseconds handOver() {
    using Clock = std::chrono::steady_clock;
    int finished = 0;
    for (const auto& planned : pending_) {
      if (!planned->finished) break;
      ++finished;
    }
    const bool running = http_.idleLanes() < http_.lanes();
    // Nothing in flight and nothing to start: only the steps can give the worker more to do.
    const bool idle = !running && (pending_.empty() || pending_.front()->finished);
    if (finished == 0) {
      firstFinished_.reset();
      return setWaiting(idle) ? kLongestWait : std::chrono::milliseconds(0);
    }
    const Clock::time_point now = Clock::now();
    if (!firstFinished_) firstFinished_ = now;
    const Clock::duration waited = now - *firstFinished_;
    if (running && finished < kHandOverRun && waited < kHandOverDelay) {
      return std::chrono::ceil<std::chrono::milliseconds>(kHandOverDelay - waited);
    }
    firstFinished_.reset();
    bool queue = false;
    {
      std::lock_guard lock(mail_->mutex);
      for (; finished > 0; --finished) {
        mail_->ready.push_back(std::move(pending_.front()));
        pending_.pop_front();
      }
      mail_->workerWaits = idle && pending_.empty();
      queue = !mail_->stepsQueued;
      mail_->stepsQueued = true;
    }
    if (queue) queueSteps();
    return kLongestWait;
  }

  // Tells the steps whether the worker waits for them; false when they have moved on since
  // the worker last read its mail (it looks again at once).
  bool setWaiting(bool waiting) {
    std::lock_guard lock(mail_->mutex);
    mail_->workerWaits = waiting;
    return !waiting || (mail_->done == done_ && !mail_->ended);
  }

  // A call of the steps on the user-interface thread. One dropped unrun ends the walk.
  void queueSteps() {
    struct Steps {
      DownloadHost* host = nullptr;
      std::uint64_t generation = 0;
      std::shared_ptr<WalkMail> mail;
      bool ran = false;
      ~Steps() {
        if (ran || !mail) return;
        std::lock_guard lock(mail->mutex);
        mail->stepsQueued = false;
        mail->end();
      }
    };
    auto steps = std::make_shared<Steps>();
    steps->host = &host_;
    steps->generation = generation_;
    steps->mail = mail_;
    ui_.queue([steps] {
      steps->ran = true;
      ApplyReadySteps(*steps->host, steps->generation, *steps->mail);
    });
  }

  DownloadHost& host_;
  const std::uint64_t generation_;
  const UiThreadAccess& ui_;
  const WalkSettings settings_;
  const std::atomic<bool>* stop_;
  user::RealClock realClock_;  // when the settings name no clock
  user::Clock& clock_;
  std::shared_ptr<WalkMail> mail_;
  net::ParallelHttpClient http_;
  net::RequestPacer pacer_;
  std::mt19937 random_;  // the back-off's jitter
  const std::uint64_t maxFileBytes_;

  int done_ = 0;
  int nextK_ = 1;
  int nextRow_ = 0;
  std::vector<PhotoRow> rows_;  // rows read, from rowsFrom_ on
  int rowsFrom_ = 0;
  bool tableEnd_ = false;
  bool rereadAtEnd_ = false;
  bool folderFailed_ = false;
  bool written_ = false;
  std::optional<std::chrono::steady_clock::time_point> firstFinished_;  // of the finished run at the front
  std::set<std::string> taken_;  // names given so far, planned ones included (case-folded)
  std::deque<std::unique_ptr<PlannedPhoto>> pending_;  // planned, not yet handed over
  std::shared_ptr<AlbumRecordKeeper> record_;  // the album's record, when one is kept
};

}  // namespace

void RunDownloadWalk(DownloadHost& host, std::uint64_t generation, const UiThreadAccess& ui,
                     const WalkSettings& settings, const std::atomic<bool>* stop) {
  Walk walk(host, generation, ui, settings, stop);
  walk.run();
}

}  // namespace app
