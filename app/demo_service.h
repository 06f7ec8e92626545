// The demo photo service: an HTTP service on 127.0.0.1 at a free port, on its own thread,
// that answers the album-list and photo-list queries of the photo service in its XML formats
// and serves the photos they name. It lets the program (and its tests and benchmarks) run
// without the real service. Running from construction to destruction.
//
//   GET /<account>/16                         album list: <albumlist><album><id/><name/><desc/><total/></album>...
//   GET /http_staload.cgi?<account>/<albumid> photo list: <photolist><pic><name/><desc/><url/></pic>...
//   GET /photos/<account>/<albumid>/<n>.jpg   photo n (1-based) of the album, a JPEG, with the
//                                             time it was taken as its Last-Modified
//
// Accounts and album ids arrive percent-encoded. An unknown account or album gets an empty
// list; an unknown photo a 404. With faults, a share of the photo requests is answered with
// one (demo_faults.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_catalog.h"
#include "app/demo_faults.h"

namespace app {

class DemoService {
 public:
  // Starts serving catalog at once. Throws std::runtime_error when no port can be had.
  explicit DemoService(std::vector<DemoAccount> catalog = builtInDemoCatalog(), DemoFaults faults = {});
  // Stops serving and waits for the service thread.
  ~DemoService();
  DemoService(const DemoService&) = delete;
  DemoService& operator=(const DemoService&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>/": the base of both the album-list and the photo-list endpoint.
  std::string baseUrl() const;
  // The URL the photo list gives for photo index (1-based) of an album.
  std::string photoUrl(const std::string& account, const std::string& albumId, int index) const;
  // Requests answered so far.
  std::size_t requestCount() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
