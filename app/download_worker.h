// Tdown: the download worker thread. Its body walks the main window's photo table
// (RunDownloadWalk) for the download generation it was started for, carrying every step that
// reads or changes the window to the user-interface thread with Synchronize or Queue. An
// error ends it silently.
#pragma once

#include <cstdint>

#include "app/download_walk.h"
#include "platform/classlib/thread.h"

namespace app {

class Tdown : public classlib::TThread {
 public:
  Tdown(DownloadHost& host, std::uint64_t generation, WalkSettings settings = {})
      : host_(host), generation_(generation), settings_(settings) {}

 protected:
  void Execute() override;

 private:
  DownloadHost& host_;
  std::uint64_t generation_;
  WalkSettings settings_;
};

}  // namespace app
