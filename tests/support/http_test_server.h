// An HTTP server on 127.0.0.1 for tests, running on its own thread, with canned answers and
// faults on demand (status codes, redirects, slow or stalled answers, bodies cut short, reset
// connections, answers that change from one request to the next), and a record of the
// requests: when each came on a clock of the test's choosing, and how many were in flight.
// Header-only so that the code is compiled with the HTTP library's own build settings by each
// test that links it (PkgConfig::HTTPLIB).
#pragma once

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/demo_http/connection_reset.h"

namespace test_support {

class HttpTestServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // One request as the server saw it.
  struct Arrival {
    std::string path;
    long long time = 0;  // on the clock given to setClock (0 without one)
    int inFlight = 0;    // requests being answered when it came, itself included
  };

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

  // Answers of their own kind, for route and serveInTurn.
  // status, with a Retry-After of retryAfter unless it is empty.
  static Handler statusAnswer(int status, std::string retryAfter = {}) {
    return [status, retryAfter](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      if (!retryAfter.empty()) response.set_header("Retry-After", retryAfter);
      response.set_content("error page", "text/html");
    };
  }
  // body as contentType, with any further headers.
  static Handler bodyAnswer(std::string body, std::string contentType = "image/jpeg",
                            std::vector<std::pair<std::string, std::string>> headers = {}) {
    return [body = std::move(body), contentType = std::move(contentType), headers = std::move(headers)](
               const httplib::Request&, httplib::Response& response) {
      for (const auto& [name, value] : headers) response.set_header(name, value);
      response.set_content(body, contentType);
    };
  }
  // The whole length of body announced, its first half sent, the connection closed.
  static Handler cutShortAnswer(std::string body) {
    return [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(body.size(), "image/jpeg",
                                    [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset == 0) sink.write(body.data(), body.size() / 2);
                                      return false;
                                    });
    };
  }
  // The headers of a photo, then the connection reset. (A reset before any byte of an answer
  // on a kept connection looks like a connection the server closed while it was idle, which
  // a client tries again on a new one by itself.)
  static Handler resetAnswer() {
    return [](const httplib::Request& request, httplib::Response& response) {
      const int local = request.local_port, remote = request.remote_port;
      response.set_content_provider(1000, "image/jpeg", [local, remote](std::size_t, std::size_t, httplib::DataSink&) {
        app::resetConnection(local, remote);
        return false;
      });
    };
  }
  // Answers to a request in time after first waiting delay (or until the server stops).
  Handler lateAnswer(Handler answer, std::chrono::milliseconds delay) {
    return [this, answer = std::move(answer), delay](const httplib::Request& request, httplib::Response& response) {
      pause(delay);
      answer(request, response);
    };
  }

  // The n-th request for path gets the n-th answer; the last one answers every request after.
  void serveInTurn(const std::string& path, std::vector<Handler> answers) {
    auto asked = std::make_shared<std::atomic<std::size_t>>(0);
    route(path, [answers = std::move(answers), asked](const httplib::Request& request, httplib::Response& response) {
      const std::size_t n = (*asked)++;
      answers[std::min(n, answers.size() - 1)](request, response);
    });
  }

  // The time each request is recorded with (say, a virtual clock's); set before any comes.
  void setClock(std::function<long long()> now) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(now);
  }
  // Every request so far, in the order they came.
  std::vector<Arrival> arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  // The most requests that were being answered at once.
  int mostInFlight() const {
    std::lock_guard lock(mutex_);
    return mostInFlight_;
  }
  // Requests being answered now (the one asking included, when called from a handler).
  int inFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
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
      ++inFlight_;
      mostInFlight_ = std::max(mostInFlight_, inFlight_);
      arrivals_.push_back({request.path, clock_ ? clock_() : 0, inFlight_});
      auto found = routes_.find(request.path);
      if (found != routes_.end()) handler = found->second;
    }
    struct Answered {
      HttpTestServer& server;
      ~Answered() {
        std::lock_guard lock(server.mutex_);
        --server.inFlight_;
      }
    } answered{*this};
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
  std::function<long long()> clock_;
  std::vector<Arrival> arrivals_;
  int inFlight_ = 0;
  int mostInFlight_ = 0;
};

}  // namespace test_support
