// The HTTP server under the demo photo service: GETs on 127.0.0.1 at a free port, answered on
// the server's own threads by the caller's handler. It lives in a module of its own
// (libalbumora_demo.so, with cpp-httplib and the TLS and compression libraries that one pulls
// in), loaded only by a run that starts the demo service: the command-line front ends and the
// desktop program on a real service never map it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace app {

struct DemoHttpAnswer {
  int status = 200;
  std::string contentType;
  std::string body;
};

// Answers the request target (path and query, as sent). Called on the server's threads.
using DemoHttpHandler = std::function<DemoHttpAnswer(const std::string& target)>;

class DemoHttpServer {
 public:
  // Stops serving and waits for the server's threads.
  virtual ~DemoHttpServer() = default;
  virtual int port() const = 0;
};

// Starts serving at once. Throws std::runtime_error when the module cannot be loaded or no port
// can be had.
std::unique_ptr<DemoHttpServer> startDemoHttpServer(DemoHttpHandler handler);

// The module's entry point, albumora_demo_http_module.
struct DemoHttpModuleEntry {
  std::unique_ptr<DemoHttpServer> (*start)(DemoHttpHandler handler);
};
inline constexpr const char* kDemoHttpModuleEntryName = "albumora_demo_http_module";
inline constexpr const char* kDemoHttpModuleFileName = "libalbumora_demo.so";

}  // namespace app
