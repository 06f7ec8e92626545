// Several GETs at once from one thread: up to `lanes` transfers run side by side over
// connections that are kept open and reused from one request to the next, so a run of small
// files from one host is not held up by each round trip in turn. Transfers are started and
// their ends reported on the thread that calls wait(); only wake() may be called from others.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_client.h"

namespace net {

class ParallelHttpClient {
 public:
  // Told how a transfer ended: failure is nullptr when a 2xx body went whole into its sink,
  // otherwise an HttpError (or what the sink threw), as HttpClient::get would throw it; answer
  // is what the final answer said beside its body (status 0 when none came).
  using Done = std::function<void(std::exception_ptr failure, const HttpAnswerInfo& answer)>;

  explicit ParallelHttpClient(int lanes, HttpOptions options = defaultHttpOptions());
  ~ParallelHttpClient();
  ParallelHttpClient(const ParallelHttpClient&) = delete;
  ParallelHttpClient& operator=(const ParallelHttpClient&) = delete;

  int lanes() const { return int(lanes_.size()); }
  // Lanes without a transfer.
  int idleLanes() const;

  // Starts GET url (http or https only, redirects followed) on an idle lane; sink takes the
  // body of a 2xx response in pieces and done is told the end, from within wait(). Returns
  // the transfer's number. Throws std::logic_error when no lane is idle. With validators the
  // GET is a conditional one: a 304 ends it as a success without a body (answer.status 304).
  std::uint64_t start(const std::string& url, HttpClient::BodySink sink, BodyEncoding encoding, Done done,
                      const RequestValidators& validators = {});

  // Ends the transfer (if it still runs) without telling its done.
  void cancel(std::uint64_t transfer);
  void cancelAll();

  // Moves the transfers along for at most timeout (less when one ends, or wake() is called),
  // telling done of each one that ended. A stop flag that is set ends every transfer with
  // "The transfer was stopped".
  void wait(std::chrono::milliseconds timeout);

  // Makes a wait() under way (or the next one) return at once. Any thread.
  void wake();

  // While *flag is true every transfer ends at the next wait(); nullptr clears it.
  void setStopFlag(const std::atomic<bool>* flag) { stopFlag_ = flag; }

 private:
  struct Lane;
  void finish(Lane& lane, std::exception_ptr failure, const HttpAnswerInfo& answer = {});

  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Lane>> lanes_;
  HttpOptions options_;
  const std::atomic<bool>* stopFlag_ = nullptr;
  std::uint64_t lastTransfer_ = 0;
};

}  // namespace net
