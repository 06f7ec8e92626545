// The demo photo service's HTTP server on cpp-httplib, built as the module libalbumora_demo.so
// (see app/demo_http_server.h). It takes nothing from the program but the handler it is given.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/demo_http/connection_reset.h"
#include "app/demo_http_server.h"

namespace app {
namespace {

class HttplibDemoServer final : public DemoHttpServer {
 public:
  explicit HttplibDemoServer(DemoHttpHandler handler) : handler_(std::move(handler)) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      DemoHttpAnswer answer = handler_(request.target);
      response.status = answer.status;
      for (const auto& [name, value] : answer.headers) response.set_header(name, value);
      switch (answer.delivery) {
        case DemoHttpAnswer::Delivery::Whole:
          response.set_content(std::move(answer.body), answer.contentType);
          break;
        case DemoHttpAnswer::Delivery::CutShort: {
          // The whole length is announced, half of the body sent, and the connection closed.
          auto body = std::make_shared<const std::string>(std::move(answer.body));
          response.set_content_provider(body->size(), answer.contentType,
                                        [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset == 0) sink.write(body->data(), body->size() / 2);
                                          return false;
                                        });
          break;
        }
        case DemoHttpAnswer::Delivery::Reset: {
          // After the headers, so that the client cannot take it for a kept connection that
          // was closed while idle (which it would quietly try again on a new one).
          const int local = request.local_port, remote = request.remote_port;
          response.set_content_provider(std::max<std::size_t>(answer.body.size(), 1), answer.contentType,
                                        [local, remote](std::size_t, std::size_t, httplib::DataSink&) {
                                          resetConnection(local, remote);
                                          return false;
                                        });
          break;
        }
      }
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
