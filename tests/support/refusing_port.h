// A port on 127.0.0.1 that refuses connections while the object lives: bound, never listening,
// so that nothing else can take it meanwhile.
#pragma once

#include <string>

#include "platform/system/sockets.h"

namespace test_support {

class RefusingPort {
 public:
  RefusingPort() : socket_(sys::openSocket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return port_; }
  // An http URL of path on the port.
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  sys::OwnedSocket socket_;
  int port_ = 0;
};

}  // namespace test_support
