// The demo photo service's HTTP server on cpp-httplib, built as the module libalbumora_demo.so
// (see app/demo_http_server.h). It takes nothing from the program but the handler it is given.
#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/demo_http_server.h"

namespace app {
namespace {

class HttplibDemoServer final : public DemoHttpServer {
 public:
  explicit HttplibDemoServer(DemoHttpHandler handler) : handler_(std::move(handler)) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      DemoHttpAnswer answer = handler_(request.target);
      response.status = answer.status;
      response.set_content(std::move(answer.body), answer.contentType);
    });
    // Many photos are fetched over one connection; an idle one is closed after a second so that
    // stopping the service never waits long for a client that keeps its connection.
    server_.set_keep_alive_max_count(1000000);
    server_.set_keep_alive_timeout(1);
    // Answers go out at once instead of waiting for the client's delayed acknowledgement.
    server_.set_tcp_nodelay(true);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("demo service: cannot listen on 127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~HttplibDemoServer() override {
    server_.stop();
    thread_.join();
  }

  int port() const override { return port_; }

 private:
  DemoHttpHandler handler_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

std::unique_ptr<DemoHttpServer> start(DemoHttpHandler handler) {
  return std::make_unique<HttplibDemoServer>(std::move(handler));
}

const DemoHttpModuleEntry kEntry{&start};

}  // namespace
}  // namespace app

extern "C" __attribute__((visibility("default"))) const app::DemoHttpModuleEntry* albumora_demo_http_module() {
  return &app::kEntry;
}
