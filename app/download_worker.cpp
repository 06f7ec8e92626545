#include "app/download_worker.h"

#include "app/download_walk.h"

namespace app {

void Tdown::Execute() {
  // Asked to end (the window closes), the worker gives up the transfers under way at once
  // instead of after their time-out.
  try {
    RunDownloadWalk(host_, generation_,
                    {[this](const std::function<void()>& work) { Synchronize(work); },
                     [this](std::function<void()> work) { Queue(std::move(work)); }},
                    settings_, &TerminatedFlag());
  } catch (...) {
    // The worker ends silently; rows not yet visited are not downloaded.
  }
}

}  // namespace app
