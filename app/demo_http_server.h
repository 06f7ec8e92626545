// The HTTP server under the demo photo service: GETs on 127.0.0.1 at a free port, answered on
// the server's own threads by the caller's handler. It lives in a module of its own
// (libalbumora_demo.so, with cpp-httplib and the TLS and compression libraries that one pulls
// in), loaded only by a run that starts the demo service: the command-line front ends and the
// desktop program on a real service never map it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct DemoHttpAnswer {
  // How the answer goes out: whole; its headers and the first half of its body, then the
  // connection closes; or its headers, then the connection reset.
  enum class Delivery { Whole, CutShort, Reset };

  DemoHttpAnswer(int answerStatus, std::string type, std::string content,
                 std::vector<std::pair<std::string, std::string>> fields = {}, Delivery how = Delivery::Whole)
      : status(answerStatus), contentType(std::move(type)), body(std::move(content)), headers(std::move(fields)),
        delivery(how) {}

  int status = 200;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // beside Content-Type and Content-Length
  Delivery delivery = Delivery::Whole;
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
// The module's file is the shared library "albumora_demo" (sys::sharedLibraryFileName).
inline constexpr const char* kDemoHttpModuleStem = "albumora_demo";

}  // namespace app
