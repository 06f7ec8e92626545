#include "app/download_worker.h"

#include "app/download_walk.h"
#include "platform/net/http_client.h"

namespace app {

void Tdown::Execute() {
  // Asked to end (the window closes), the worker gives up a transfer under way at once
  // instead of after its time-out.
  net::HttpClient& client = net::threadHttpClient();
  client.setStopFlag(&TerminatedFlag());
  try {
    RunDownloadWalk(host_, generation_,
                    {[this](const std::function<void()>& work) { Synchronize(work); },
                     [this](std::function<void()> work) { Queue(std::move(work)); }},
                    settings_);
  } catch (...) {
    // The worker ends silently; rows not yet visited are not downloaded.
  }
  client.setStopFlag(nullptr);
}

}  // namespace app
