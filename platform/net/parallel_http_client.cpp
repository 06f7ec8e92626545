#include "platform/net/parallel_http_client.h"

#include <stdexcept>

#include "platform/net/http_transfer.h"
#include "platform/net/http_url.h"

namespace net {

struct ParallelHttpClient::Lane {
  TransferState state;
  HttpClient::BodySink sink;
  Done done;
  std::uint64_t transfer = 0;  // 0 while idle
  ~Lane() {
    if (state.curl) curlLibrary().easy_cleanup(state.curl);
  }
};

namespace {
CURLM* asMulti(void* multi) { return static_cast<CURLM*>(multi); }
}  // namespace

ParallelHttpClient::ParallelHttpClient(int lanes, HttpOptions options) : options_(options) {
  multi_ = curlLibrary().multi_init();
  if (multi_ == nullptr) throw HttpError("HTTP library could not make a transfer set");
  // One connection per lane to a host, each kept for the lane's next request.
  curlLibrary().multi_setopt(asMulti(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, long(lanes));
  curlLibrary().multi_setopt(asMulti(multi_), CURLMOPT_MAXCONNECTS, long(lanes));
  for (int i = 0; i < lanes; ++i) {
    auto lane = std::make_unique<Lane>();
    lane->state.curl = curlLibrary().easy_init();
    if (lane->state.curl == nullptr) {
      curlLibrary().multi_cleanup(asMulti(multi_));
      throw HttpError("HTTP library could not make a connection handle");
    }
    curlLibrary().easy_setopt(lane->state.curl, CURLOPT_PRIVATE, lane.get());
    lanes_.push_back(std::move(lane));
  }
}

ParallelHttpClient::~ParallelHttpClient() {
  cancelAll();
  // The handles go before the set whose connection cache they used.
  lanes_.clear();
  curlLibrary().multi_cleanup(asMulti(multi_));
}

int ParallelHttpClient::idleLanes() const {
  int idle = 0;
  for (const auto& lane : lanes_) idle += lane->transfer == 0 ? 1 : 0;
  return idle;
}

std::uint64_t ParallelHttpClient::start(const std::string& url, HttpClient::BodySink sink, BodyEncoding encoding,
                                        Done done, const RequestValidators& validators) {
  // A URL of another scheme fails as it would on the plain client, before any lane is used.
  parseHttpUrl(url);
  for (auto& lane : lanes_) {
    if (lane->transfer != 0) continue;
    lane->sink = std::move(sink);
    lane->done = std::move(done);
    lane->state.sink = &lane->sink;
    prepareTransfer(lane->state, url, options_, encoding, nullptr, true, validators);
    if (curlLibrary().multi_add_handle(asMulti(multi_), lane->state.curl) != CURLM_OK) {
      throw HttpError("HTTP library could not start a transfer");
    }
    lane->transfer = ++lastTransfer_;
    return lane->transfer;
  }
  throw std::logic_error("No idle lane");
}

void ParallelHttpClient::finish(Lane& lane, std::exception_ptr failure, const HttpAnswerInfo& answer) {
  curlLibrary().multi_remove_handle(asMulti(multi_), lane.state.curl);
  lane.transfer = 0;
  lane.state.sink = nullptr;
  Done done = std::move(lane.done);
  lane.done = nullptr;
  lane.sink = nullptr;
  if (done) done(std::move(failure), answer);
}

void ParallelHttpClient::cancel(std::uint64_t transfer) {
  for (auto& lane : lanes_) {
    if (lane->transfer != transfer || transfer == 0) continue;
    lane->done = nullptr;
    finish(*lane, nullptr);
  }
}

void ParallelHttpClient::cancelAll() {
  for (auto& lane : lanes_) {
    if (lane->transfer != 0) cancel(lane->transfer);
  }
}

void ParallelHttpClient::wait(std::chrono::milliseconds timeout) {
  CURLM* multi = asMulti(multi_);
  if (stopFlag_ != nullptr && stopFlag_->load()) {
    for (auto& lane : lanes_) {
      if (lane->transfer != 0) finish(*lane, std::make_exception_ptr(HttpError("The transfer was stopped", HttpFailure::Stopped)));
    }
    return;
  }
  int running = 0;
  curlLibrary().multi_perform(multi, &running);
  // A transfer that ended during perform is reported before waiting any longer.
  int queued = 0;
  CURLMsg* message = curlLibrary().multi_info_read(multi, &queued);
  if (message == nullptr) {
    curlLibrary().multi_poll(multi, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
    curlLibrary().multi_perform(multi, &running);
    message = curlLibrary().multi_info_read(multi, &queued);
  }
  // Every ended transfer is taken off first, so that its done may start the next ones.
  struct Ended {
    Lane* lane;
    std::uint64_t transfer;
    std::exception_ptr failure;
    HttpAnswerInfo answer;
  };
  std::vector<Ended> ended;
  for (; message != nullptr; message = curlLibrary().multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Lane* lane = nullptr;
    curlLibrary().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &lane);
    if (lane == nullptr || lane->transfer == 0) continue;
    ended.push_back({lane, lane->transfer, transferOutcome(lane->state, message->data.result), answerInfo(lane->state)});
  }
  // A done may cancel or start transfers: a lane is finished only for the transfer that ended.
  for (Ended& end : ended) {
    if (end.lane->transfer == end.transfer) finish(*end.lane, std::move(end.failure), end.answer);
  }
}

void ParallelHttpClient::wake() { curlLibrary().multi_wakeup(asMulti(multi_)); }

}  // namespace net
