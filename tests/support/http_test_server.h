// An HTTP server on 127.0.0.1 for tests, running on its own thread, with canned answers and
// faults on demand (status codes, redirects, slow or stalled answers, bodies cut short).
// Header-only so that the code is compiled with the HTTP library's own build settings by each
// test that links it (PkgConfig::HTTPLIB).
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace test_support {

class HttpTestServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  HttpTestServer() {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      dispatch(request, response);
    });
    // Keep-alive connections stay open for many requests, and an idle one is closed after a
    // second so that stopping the server does not wait long for it.
    server_.set_keep_alive_max_count(100000);
    server_.set_keep_alive_timeout(1);
    // Answers go out at once instead of waiting for the client's delayed acknowledgement.
    server_.set_tcp_nodelay(true);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server: no port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~HttpTestServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
    thread_.join();
  }

  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return base() + path; }

  // Answers GET path (the request path without its query) with handler.
  void route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
  }

  void serve(const std::string& path, std::string body, std::string contentType = "application/xml") {
    route(path, [body = std::move(body), contentType = std::move(contentType)](const httplib::Request&,
                                                                              httplib::Response& response) {
      response.set_content(body, contentType);
    });
  }

  void serveStatus(const std::string& path, int status, std::string body = "error page") {
    route(path, [status, body = std::move(body)](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "text/html");
    });
  }

  void serveRedirect(const std::string& path, std::string location, int status = 302) {
    route(path, [status, location = std::move(location)](const httplib::Request&, httplib::Response& response) {
      response.set_redirect(location, status);
    });
  }

  // Announces declaredLength bytes, sends body (shorter) and closes the connection.
  void serveTruncated(const std::string& path, std::string body, std::size_t declaredLength) {
    route(path, [body = std::move(body), declaredLength](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(declaredLength, "application/octet-stream",
                                    [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset < body.size()) sink.write(body.data() + offset, body.size() - offset);
                                      return offset < body.size();
                                    });
    });
  }

  // Sends body in chunked encoding and closes the connection before the closing chunk.
  void serveChunkedTruncated(const std::string& path, std::string body) {
    route(path, [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/octet-stream",
                                            [body](std::size_t offset, httplib::DataSink& sink) {
                                              if (offset < body.size()) sink.write(body.data() + offset, body.size() - offset);
                                              return offset < body.size();
                                            });
    });
  }

  // Sends the headers and prefix of a longer body, then goes silent for hold (or until the
  // server stops), then closes the connection.
  void serveStalled(const std::string& path, std::string prefix, std::chrono::milliseconds hold) {
    route(path, [this, prefix = std::move(prefix), hold](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(prefix.size() + 1000, "application/octet-stream",
                                    [this, prefix, hold](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset == 0 && !prefix.empty()) {
                                        sink.write(prefix.data(), prefix.size());
                                        return true;
                                      }
                                      pause(hold);
                                      return false;
                                    });
    });
  }

  // Sends body in pieces of pieceBytes with a pause after each: slow, but never silent for long.
  void serveSlowly(const std::string& path, std::string body, std::size_t pieceBytes, std::chrono::milliseconds pause) {
    route(path, [this, body = std::move(body), pieceBytes, pause](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(body.size(), "application/octet-stream",
                                    [this, body, pieceBytes, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      const std::size_t count = std::min(pieceBytes, body.size() - offset);
                                      sink.write(body.data() + offset, count);
                                      this->pause(pause);
                                      return true;
                                    });
    });
  }

  // Waits for delay (or until the server stops) before answering with body.
  void serveDelayed(const std::string& path, std::string body, std::chrono::milliseconds delay) {
    route(path, [this, body = std::move(body), delay](const httplib::Request&, httplib::Response& response) {
      pause(delay);
      response.set_content(body, "application/octet-stream");
    });
  }

  // Requests seen for path so far.
  int hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
  }

  // Distinct client connections seen so far (told apart by the client's port).
  std::size_t connections() const {
    std::lock_guard lock(mutex_);
    return clientPorts_.size();
  }

 private:
  void dispatch(const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      ++hits_[request.path];
      clientPorts_.insert(request.remote_port);
      auto found = routes_.find(request.path);
      if (found != routes_.end()) handler = found->second;
    }
    if (handler) {
      handler(request, response);
    } else {
      response.status = 404;
      response.set_content("not found", "text/plain");
    }
  }

  void pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, duration, [this] { return stopping_; });
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, Handler> routes_;
  std::map<std::string, int> hits_;
  std::set<int> clientPorts_;
};

}  // namespace test_support
