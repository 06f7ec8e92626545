/*
 * BSD sockets behind the shared interface: each call is a single system call whose result and
 * errno reach the caller unchanged, and start-up needs nothing.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system/sockets.h"

namespace sys {

SocketHandle SocketTraits::empty() { return -1; }
void SocketTraits::close(SocketHandle socket) { ::close(socket); }

void startSockets() {}

OwnedSocket openSocket(int family, int type, int protocol) {
  // Both flags are set atomically with creation, so a fork in another thread never sees a blocking
  // or inheritable descriptor in between.
  return OwnedSocket(::socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol));
}

int lastSocketError() { return errno; }
std::string socketErrorText(int error) { return std::strerror(error); }

// EAGAIN and EWOULDBLOCK may be different values, and both mean try again.
bool socketWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }
bool socketInProgress(int error) { return error == EINPROGRESS; }
bool socketInterrupted(int error) { return error == EINTR; }
int socketTimedOutError() { return ETIMEDOUT; }

int waitForSocket(SocketHandle socket, bool forReading, int timeoutMilliseconds) {
  pollfd entry{socket, static_cast<short>(forReading ? POLLIN : POLLOUT), 0};
  return ::poll(&entry, 1, timeoutMilliseconds);
}

long sendOnSocket(SocketHandle socket, const char* data, std::size_t size) {
  return ::send(socket, data, size, MSG_NOSIGNAL);
}

long receiveOnSocket(SocketHandle socket, char* buffer, std::size_t size) { return ::recv(socket, buffer, size, 0); }

int connectResult(SocketHandle socket) {
  int error = 0;
  socklen_t length = sizeof error;
  // Reading SO_ERROR also clears the pending error, so a second call after a failed connect
  // reports 0.
  if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return -1;
  return error;
}

}  // namespace sys
