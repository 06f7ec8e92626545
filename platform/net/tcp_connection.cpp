#include "platform/net/tcp_connection.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/net/host_lookup.h"

namespace net {
namespace {

// Waits until fd is ready for events, in slices under watch; false when the slice ran out.
bool waitFor(int fd, short events, TransferWatch& watch) {
  watch.check();
  pollfd entry{fd, events, 0};
  const int ready = ::poll(&entry, 1, watch.waitMilliseconds());
  if (ready < 0 && errno != EINTR) throw ConnectionLost(std::string("Waiting for the server failed: ") + std::strerror(errno));
  return ready > 0;
}

// Connects fd to address within the time left until deadline; 0 or the reason it failed
// (ETIMEDOUT when the time ran out).
int connectWithin(int fd, const addrinfo& address, TransferWatch::Clock::time_point deadline, TransferWatch& watch) {
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return 0;
  if (errno != EINPROGRESS) return errno;
  while (TransferWatch::Clock::now() < deadline) {
    if (!waitFor(fd, POLLOUT, watch)) continue;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
  }
  return ETIMEDOUT;
}

}  // namespace

TcpConnection::TcpConnection(const std::string& host, int port, std::chrono::milliseconds connectTimeout,
                             TransferWatch& watch) {
  watch.check();
  const std::string where = host + " port " + std::to_string(port);
  const auto timedOut = [&] {
    return HttpError("Connecting to " + where + " timed out after " + std::to_string(connectTimeout.count()) + " ms",
                     HttpFailure::TimedOut);
  };
  // The time-out covers the name lookup and the connecting together.
  const auto deadline = TransferWatch::Clock::now() + connectTimeout;
  const std::optional<AddressList> addresses = lookUpHost(host, port, deadline, watch);
  if (!addresses) throw timedOut();
  int failure = 0;
  for (const addrinfo* address = addresses->get(); address != nullptr; address = address->ai_next) {
    const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
    if (fd < 0) {
      failure = errno;
      continue;
    }
    try {
      failure = connectWithin(fd, *address, deadline, watch);
    } catch (...) {
      ::close(fd);
      throw;
    }
    if (failure == 0) {
      fd_ = fd;
      return;
    }
    ::close(fd);
    if (failure == ETIMEDOUT) break;
  }
  if (failure == ETIMEDOUT) throw timedOut();
  throw HttpError("Could not connect to " + where + ": " + std::strerror(failure), HttpFailure::Refused);
}

TcpConnection::~TcpConnection() {
  if (fd_ >= 0) ::close(fd_);
}

void TcpConnection::sendAll(std::string_view data, TransferWatch& watch) {
  while (!data.empty()) {
    const ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      data.remove_prefix(std::size_t(sent));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
      waitFor(fd_, POLLOUT, watch);
    } else {
      throw ConnectionLost(std::string("Sending the request failed: ") + std::strerror(errno), HttpFailure::Reset);
    }
  }
}

std::size_t TcpConnection::receive(char* buffer, std::size_t size, TransferWatch& watch) {
  for (;;) {
    const ssize_t got = ::recv(fd_, buffer, size, 0);
    if (got >= 0) {
      watch.received(std::size_t(got));
      if (got > 0) watch.check();
      return std::size_t(got);
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      throw ConnectionLost(std::string("Receiving the answer failed: ") + std::strerror(errno), HttpFailure::Reset);
    }
    waitFor(fd_, POLLIN, watch);
  }
}

bool TcpConnection::idle() const {
  pollfd entry{fd_, POLLIN, 0};
  return ::poll(&entry, 1, 0) == 0;
}

}  // namespace net
