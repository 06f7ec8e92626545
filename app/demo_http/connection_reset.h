// Resetting the connection that an HTTP request of an in-process server came on, so that the
// client sees the connection reset (ECONNRESET) instead of an answer. The server library keeps
// its sockets to itself: the socket is found among the process's open files by its two ports,
// told to drop its unsent data when it closes (which makes the close a reset), and replaced
// under its number by /dev/null, which the server then writes its answer into and closes as if
// it were the connection. Called from within the answer (after its headers went out), it cuts
// the answer off with a reset.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace app {

namespace connection_reset_detail {

inline int portOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// The open socket whose own port is localPort and whose peer's port is remotePort, or -1.
inline int findConnection(int localPort, int remotePort) {
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return -1;
  int found = -1;
  while (const dirent* entry = ::readdir(folder)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || fd == ::dirfd(folder)) continue;
    sockaddr_storage local{}, peer{};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    if (::getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    if (::getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    if (portOf(local) == localPort && portOf(peer) == remotePort) {
      found = int(fd);
      break;
    }
  }
  ::closedir(folder);
  return found;
}

}  // namespace connection_reset_detail

// Resets the connection from the client's remotePort to the server's localPort. Call it on the
// thread that handles the request, before the handler returns. False when no such connection
// is open.
inline bool resetConnection(int localPort, int remotePort) {
  const int fd = connection_reset_detail::findConnection(localPort, remotePort);
  if (fd < 0) return false;
  const linger now{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
  const int sink = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (sink < 0) return false;
  // Closes the socket (with a reset) and puts the sink under its number in one step.
  const bool replaced = ::dup2(sink, fd) == fd;
  ::close(sink);
  return replaced;
}

}  // namespace app
