// The blocking client against real servers on 127.0.0.1, on both of its transports: what it
// asks for, how it unpacks, follows and reuses, and what its failures say.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/system/sockets.h"
#include "tests/support/http_test_server.h"
#include "tests/support/http_transports.h"

namespace {

using namespace std::chrono_literals;

std::string textOf(int seed, std::size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) text += "album " + std::to_string(seed * 7919 + i % 1000) + ";";
  text.resize(bytes);
  return text;
}

// data packed by zlib with the given window bits (15 + 16: gzip, 15: zlib, -15: raw deflate).
std::string packed(const std::string& data, int windowBits) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, uLong(data.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

class HttpClientTest : public ::testing::TestWithParam<test_support::HttpTransport> {
 protected:
  HttpClientTest() {
    options_ = test_support::onTransport(options_, GetParam());
    options_.stallTimeout = 1s;
    options_.connectTimeout = 2000ms;
  }
  // What get failed with, or "" when it did not.
  static std::string failureOf(const std::function<void()>& request) {
    try {
      request();
    } catch (const net::HttpError& error) {
      return error.what();
    }
    return "";
  }

  net::HttpOptions options_;
  test_support::HttpTestServer server_;
};

// A document asks for a packed answer, a file does not; a body a server packs anyway is
// unpacked either way, so that a file is never stored packed.
TEST_P(HttpClientTest, DocumentsAskForCompressionAndPackedBodiesAreUnpacked) {
  const std::string document = textOf(1, 300'000);
  const struct {
    const char* coding;
    std::string body;
  } cases[] = {{"gzip", packed(document, 15 + 16)}, {"x-gzip", packed(document, 15 + 16)},
               {"deflate", packed(document, 15)},   {"deflate", packed(document, -15)},
               {"identity", document},              {"gzip, deflate", packed(packed(document, 15 + 16), 15)}};
  std::string askedEncoding, userAgent;
  for (const auto& c : cases) {
    server_.route("/doc", [&](const httplib::Request& request, httplib::Response& response) {
      askedEncoding = request.get_header_value("Accept-Encoding");
      userAgent = request.get_header_value("User-Agent");
      response.set_header("Content-Encoding", c.coding);
      // A type the test server would not compress once more on its own.
      response.set_content(c.body, "application/octet-stream");
    });
    net::HttpClient client(options_);
    EXPECT_TRUE(client.getString(server_.url("/doc")) == document) << c.coding;
    EXPECT_NE(askedEncoding.find("gzip"), std::string::npos) << c.coding;
    EXPECT_NE(askedEncoding.find("deflate"), std::string::npos) << c.coding;
    EXPECT_EQ(userAgent, "albumora/0.1");
    std::string file;
    client.get(server_.url("/doc"), [&](std::string_view piece) { return file.append(piece), true; },
               net::BodyEncoding::AsSent);
    EXPECT_TRUE(file == document) << c.coding;
    EXPECT_EQ(askedEncoding, "") << c.coding;
  }
}

// A file packed in a way that cannot be unpacked, or damaged packing, fails with the reason:
// nothing of it reaches the sink as if it were the file.
TEST_P(HttpClientTest, AFilePackedBeyondUnpackingFails) {
  const std::string good = packed(textOf(3, 10'000), 15 + 16);
  const struct {
    const char* coding;
    std::string body;
    const char* failure;
  } cases[] = {
      {"br", "\x1b\x03\x00\xf8\xa5", "The server sent the body in an encoding that cannot be unpacked: br"},
      {"gzip, compress", good, "The server sent the body in an encoding that cannot be unpacked: gzip, compress"},
      {"gzip", "not packed at all", "The compressed body is damaged"},
      {"gzip", good.substr(0, good.size() - 20), "The compressed body is cut short"},
  };
  for (const auto& c : cases) {
    server_.route("/file", [&](const httplib::Request&, httplib::Response& response) {
      response.set_header("Content-Encoding", c.coding);
      response.set_content(c.body, "image/jpeg");
    });
    net::HttpClient client(options_);
    std::string file;
    try {
      client.get(server_.url("/file"), [&](std::string_view piece) { return file.append(piece), true; },
                 net::BodyEncoding::AsSent);
      ADD_FAILURE() << c.coding << " was taken";
    } catch (const net::HttpError& error) {
      EXPECT_STREQ(error.what(), c.failure) << c.coding;
    }
    EXPECT_FALSE(file.starts_with(c.body.substr(0, 2))) << c.coding;
  }
}

// A file whose announced length is over maxFileBytes fails before the first byte reaches the
// sink, although the server sends only a little of it; a packed one is bounded by what it
// unpacks into, which the sink counts.
TEST_P(HttpClientTest, AFileAnnouncedOverTheLimitFailsBeforeItsFirstByte) {
  server_.route("/huge.jpg", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(std::size_t(4) << 30, "image/jpeg",
                                  [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    sink.write(std::string(100'000, 'h').data(), 100'000);
                                    return offset < 1'000'000;
                                  });
  });
  server_.serve("/fits.jpg", std::string(1000, 'f'), "image/jpeg");
  options_.maxFileBytes = 1000;
  net::HttpClient client(options_);
  std::size_t received = 0;
  const auto sink = [&](std::string_view piece) { return received += piece.size(), true; };
  try {
    client.get(server_.url("/huge.jpg"), sink, net::BodyEncoding::AsSent);
    ADD_FAILURE() << "a file over the limit was taken";
  } catch (const net::HttpError& error) {
    EXPECT_STREQ(error.what(), "The file is larger than the limit of 1000 bytes");
    EXPECT_EQ(error.kind(), net::HttpFailure::TooLarge);
  }
  EXPECT_EQ(received, 0u);
  client.get(server_.url("/fits.jpg"), sink, net::BodyEncoding::AsSent);
  EXPECT_EQ(received, 1000u);
  // A document is bounded by maxBodyBytes alone.
  server_.serve("/doc", std::string(2000, 'd'), "application/xml");
  EXPECT_EQ(client.getString(server_.url("/doc")).size(), 2000u);
}

TEST_P(HttpClientTest, AnUnpackedDocumentIsBoundedByTheSizeLimit) {
  const std::string bomb = packed(std::string(3'000'000, '\0'), 15 + 16);
  server_.route("/bomb", [&](const httplib::Request&, httplib::Response& response) {
    response.set_header("Content-Encoding", "gzip");
    response.set_content(bomb, "application/octet-stream");
  });
  options_.maxBodyBytes = 1'000'000;
  net::HttpClient client(options_);
  EXPECT_EQ(failureOf([&] { client.getString(server_.url("/bomb")); }), "The document is larger than 1000000 bytes");
  // Under the limit, a body many times its announced (packed) length comes whole.
  options_.maxBodyBytes = 3'000'000;
  client.setOptions(options_);
  EXPECT_TRUE(client.getString(server_.url("/bomb")) == std::string(3'000'000, '\0'));
}

// Room for the whole body is made at once when its length is announced.
TEST_P(HttpClientTest, GetStringReservesTheAnnouncedLength) {
  const std::string document = textOf(2, 3'000'001);
  server_.serve("/big", document, "application/octet-stream");
  net::HttpClient client(options_);
  const std::string body = client.getString(server_.url("/big"));
  EXPECT_TRUE(body == document);
  EXPECT_EQ(body.capacity(), body.size());
}

TEST_P(HttpClientTest, RedirectsAreResolvedAndBounded) {
  server_.serve("/a/d", "d");
  server_.serve("/a/b/e", "e");
  server_.serve("/f", "f");
  const struct {
    const char* location;
    const char* body;
  } cases[] = {{"../d?x=1", "d"}, {"e", "e"}, {"/f", "f"}, {"//127.0.0.1:PORT/f", "f"}, {"http://127.0.0.1:PORT/a/d", "d"}};
  net::HttpClient client(options_);
  for (const auto& c : cases) {
    std::string location = c.location;
    if (const std::size_t port = location.find("PORT"); port != std::string::npos) {
      location.replace(port, 4, std::to_string(server_.port()));
    }
    server_.serveRedirect("/a/b/c", location, 302);
    EXPECT_EQ(client.getString(server_.url("/a/b/c")), c.body) << c.location;
  }
  // A chain of three redirects passes a limit of three and fails one of two.
  server_.serveRedirect("/r1", "/r2", 301);
  server_.serveRedirect("/r2", "/r3", 307);
  server_.serveRedirect("/r3", "/f", 308);
  options_.maxRedirects = 3;
  client.setOptions(options_);
  EXPECT_EQ(client.getString(server_.url("/r1")), "f");
  options_.maxRedirects = 2;
  client.setOptions(options_);
  EXPECT_NE(failureOf([&] { client.getString(server_.url("/r1")); }), "");
  // Only web URLs, also as the target of a redirect.
  server_.serveRedirect("/to-file", "file:///etc/hostname");
  EXPECT_NE(failureOf([&] { client.getString(server_.url("/to-file")); }), "");
}

TEST_P(HttpClientTest, FailuresSayWhatHappened) {
  server_.serveStatus("/gone", 404);
  net::HttpClient client(options_);
  try {
    client.getString(server_.url("/gone"));
    ADD_FAILURE() << "a 404 answer was taken";
  } catch (const net::HttpError& error) {
    EXPECT_STREQ(error.what(), "The server answered with HTTP status 404");
    EXPECT_EQ(error.status(), 404);
  }
  // The error body was read and dropped: the connection serves the next request.
  server_.serve("/here", "here");
  EXPECT_EQ(client.getString(server_.url("/here")), "here");
  EXPECT_EQ(server_.connections(), 1u);
  for (const char* url : {"ftp://127.0.0.1/x", "http://127.0.0.1:1/closed",
                                "http://bad host/", ""}) {
    EXPECT_NE(failureOf([&] { client.getString(url); }), "") << url;
  }
}

// The test server closes a connection idle for a second: the client notices and opens a new one.
TEST_P(HttpClientTest, AConnectionTheServerClosedIsReplaced) {
  server_.serve("/p", "p");
  net::HttpClient client(options_);
  EXPECT_EQ(client.getString(server_.url("/p")), "p");
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(client.getString(server_.url("/p")), "p");
  EXPECT_EQ(server_.connections(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Transports, HttpClientTest, test_support::kHttpTransports, test_support::httpTransportName);

// A server on a raw socket that answers each connection as a script says, one connection at a
// time: the faults an HTTP library would not produce on purpose.
class ScriptedServer {
 public:
  // Called with each accepted connection and its number (from 0).
  using Script = std::function<void(sys::SocketHandle connection, int number)>;

  explicit ScriptedServer(Script script) : script_(std::move(script)) {
    sys::startSockets();
    listener_ = sys::openSocket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (!listener_ || ::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_.get(), 8) != 0 ||
        ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("scripted server: no port");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~ScriptedServer() {
    stopping_ = true;
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int connections() const { return accepted_; }

  // Reads one request head; false when the client closed first (or sent nothing for seconds).
  static bool readRequest(sys::SocketHandle connection) {
    std::string head;
    char c = 0;
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (sys::waitForSocket(connection, true, 5000) != 1 || sys::receiveOnSocket(connection, &c, 1) != 1) return false;
      head += c;
    }
    return true;
  }
  static void send(sys::SocketHandle connection, const std::string& data) {
    (void)sys::sendOnSocket(connection, data.data(), data.size());
  }

 private:
  void run() {
    while (!stopping_) {
      if (sys::waitForSocket(listener_.get(), true, 50) != 1) continue;
      const sys::OwnedSocket connection(::accept(listener_.get(), nullptr, nullptr));
      if (!connection) continue;
      script_(connection.get(), accepted_++);
    }
  }

  Script script_;
  sys::OwnedSocket listener_;
  int port_ = 0;
  std::atomic<int> accepted_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

// A kept connection that the server drops on receiving the next request is replaced once; a
// new connection that fails the same way is a failure, not a loop.
TEST(PlainHttpTransportTest, AKeptConnectionDroppedBeforeAnsweringIsTriedOnceMore) {
  const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
  ScriptedServer server([&](sys::SocketHandle fd, int connection) {
    if (connection == 0 && ScriptedServer::readRequest(fd)) ScriptedServer::send(fd, ok);
    ScriptedServer::readRequest(fd);  // dropped unanswered, except on connection 1
    if (connection == 1) {
      ScriptedServer::send(fd, ok);
      ScriptedServer::readRequest(fd);
    }
  });
  net::HttpOptions options;
  options.connectTimeout = 2000ms;
  net::HttpClient client(options);
  EXPECT_EQ(client.getString(server.url("/1")), "ok");
  EXPECT_EQ(client.getString(server.url("/2")), "ok");
  EXPECT_EQ(server.connections(), 2);
  // Connection 1 stays open for another request, which it drops; so does connection 2.
  try {
    client.getString(server.url("/3"));
    ADD_FAILURE() << "an unanswered request succeeded";
  } catch (const net::HttpError& error) {
    EXPECT_STREQ(error.what(), "The server closed the connection without answering");
  }
  EXPECT_EQ(server.connections(), 3);
}

// What a request on each transport failed with, or "" when it did not.
std::string failureOn(test_support::HttpTransport transport, const std::string& url, net::HttpOptions options = {}) {
  options.connectTimeout = 2000ms;
  net::HttpClient client(test_support::onTransport(options, transport));
  try {
    client.getString(url);
  } catch (const net::HttpError& error) {
    return error.what();
  }
  return "";
}

// Sends interim answers ("100 Continue") on the connection, pausing pause after each, until
// the client goes or about 30 s have passed. Without a pause they go 64 to a write, so that
// the head's bound is passed within a fraction of a second however slow each write is (a
// loaded machine under wine), before the rate floor's second is up.
void sendInterimAnswers(sys::SocketHandle fd, std::chrono::milliseconds pause) {
  if (!ScriptedServer::readRequest(fd)) return;
  std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
  if (pause.count() == 0) {
    const std::string one = interim;
    for (int i = 1; i < 64; ++i) interim += one;
  }
  for (auto end = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < end;) {
    if (sys::sendOnSocket(fd, interim.data(), interim.size()) <= 0) return;
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  }
}

class HeadBoundTest : public ::testing::TestWithParam<test_support::HttpTransport> {};

// Interim answers count toward the bound on a request's head and toward the rate floor: a
// server that sends them without end is stopped by one or the other, not by the time allowed
// for the whole request.
TEST_P(HeadBoundTest, InterimAnswersWithoutEndAreBounded) {
  net::HttpOptions options;
  options.stallTimeout = 1s;
  options.minBytesPerSecond = 1000;
  options.requestTimeout = 20s;
  {
    ScriptedServer fast([](sys::SocketHandle fd, int) { sendInterimAnswers(fd, 0ms); });
    EXPECT_EQ(failureOn(GetParam(), fast.url("/10001/16"), options),
              "The server's answer is not valid HTTP: a header block longer than 65536 bytes");
  }
  // libcurl words it its own way ("Operation too slow. ..."): the rate floor, not the time-out.
  ScriptedServer slow([](sys::SocketHandle fd, int) { sendInterimAnswers(fd, 100ms); });
  const std::string failure = failureOn(GetParam(), slow.url("/10001/16"), options);
  EXPECT_NE(failure.find(" slow"), std::string::npos) << failure;
}

// A header line far over the bound is called what it is, on libcurl too (which reads a line
// up to 100 KB before it gives up as if memory had run out).
TEST_P(HeadBoundTest, AnOverlongHeaderLineSaysSo) {
  for (const std::size_t length : {std::size_t(20'000), std::size_t(1) << 20}) {
    const std::string answer = "HTTP/1.1 200 OK\r\nX-Long: " + std::string(length, 'x') + "\r\nContent-Length: 2\r\n\r\nok";
    ScriptedServer server([&](sys::SocketHandle fd, int) {
      if (ScriptedServer::readRequest(fd)) ScriptedServer::send(fd, answer);
    });
    EXPECT_EQ(failureOn(GetParam(), server.url("/p.jpg")),
              "The server's answer is not valid HTTP: a header line longer than 16384 bytes")
        << length;
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, HeadBoundTest, test_support::kHttpTransports, test_support::httpTransportName);

// Answers that are no HTTP, or stop in the middle, fail with what went wrong.
TEST(PlainHttpTransportTest, BrokenAnswersFailClearly) {
  const struct {
    const char* answer;
    const char* failure;
  } cases[] = {
      {"SSH-2.0-OpenSSH_9.2\r\n\r\n", "The server's answer is not valid HTTP: no HTTP/1.x status line"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", "The server closed the connection before the whole body arrived"},
      {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 5\r\n\r\nnogzz", "The compressed body is damaged"},
      {"HTTP/1.1 200 OK\r\nContent-Encoding: br\r\nContent-Length: 2\r\n\r\nxx",
       "The server sent the body in an encoding that cannot be unpacked: br"},
  };
  for (const auto& c : cases) {
    ScriptedServer server([&](sys::SocketHandle fd, int) {
      if (ScriptedServer::readRequest(fd)) ScriptedServer::send(fd, c.answer);
    });
    net::HttpClient client;
    try {
      client.getString(server.url("/"));
      ADD_FAILURE() << c.answer;
    } catch (const net::HttpError& error) {
      EXPECT_STREQ(error.what(), c.failure) << c.answer;
    }
  }
}

}  // namespace
