/*
 * Winsock behind the shared interface. startSockets runs WSAStartup once per process, and
 * openSocket calls it first so no caller has to. The error helpers map WSA codes onto the same
 * questions the POSIX side answers. Sizes are clamped because Winsock's send and recv take an int
 * length.
 */
#include <algorithm>
#include <mutex>

#include "platform/system/sockets.h"
#include "platform/system/wide_text.h"

namespace sys {

SocketHandle SocketTraits::empty() { return INVALID_SOCKET; }
void SocketTraits::close(SocketHandle socket) { ::closesocket(socket); }

void startSockets() {
  // Winsock stays started for the life of the process.
  static std::once_flag once;
  // call_once makes concurrent first calls wait for the single start-up.
  std::call_once(once, [] {
    WSADATA data{};
    WSAStartup(MAKEWORD(2, 2), &data);
  });
}

OwnedSocket openSocket(int family, int type, int protocol) {
  startSockets();
  // WSASocket's sockets are not inherited by child processes unless asked.
  OwnedSocket socket(::WSASocketW(family, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT));
  u_long nonBlocking = 1;
  // A socket that cannot be made non-blocking is closed and returned empty, so callers never get a
  // blocking one.
  if (socket && ::ioctlsocket(socket.get(), FIONBIO, &nonBlocking) != 0) socket.reset();
  return socket;
}

int lastSocketError() { return ::WSAGetLastError(); }
std::string socketErrorText(int error) { return sys::systemErrorText(static_cast<unsigned long>(error)); }

bool socketWouldBlock(int error) { return error == WSAEWOULDBLOCK; }
// A non-blocking connect on Winsock reports WSAEWOULDBLOCK rather than WSAEINPROGRESS, so both
// count as under way.
bool socketInProgress(int error) { return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS; }
bool socketInterrupted(int error) { return error == WSAEINTR; }
int socketTimedOutError() { return WSAETIMEDOUT; }

int waitForSocket(SocketHandle socket, bool forReading, int timeoutMilliseconds) {
  WSAPOLLFD entry{};
  entry.fd = socket;
  entry.events = forReading ? POLLRDNORM : POLLWRNORM;
  const int ready = ::WSAPoll(&entry, 1, timeoutMilliseconds);
  // A refused connect shows as an error on the socket, not as writable.
  if (ready > 0 && !forReading && (entry.revents & (POLLERR | POLLHUP)) != 0) return 1;
  return ready;
}

long sendOnSocket(SocketHandle socket, const char* data, std::size_t size) {
  // The cap of 1 << 30 (1073741824) bytes keeps the count within int; a larger request moves at
  // most that many bytes per call.
  return ::send(socket, data, static_cast<int>(std::min<std::size_t>(size, 1 << 30)), 0);
}

long receiveOnSocket(SocketHandle socket, char* buffer, std::size_t size) {
  return ::recv(socket, buffer, static_cast<int>(std::min<std::size_t>(size, 1 << 30)), 0);
}

int connectResult(SocketHandle socket) {
  int error = 0;
  int length = sizeof error;
  if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0) return -1;
  return error;
}

}  // namespace sys
