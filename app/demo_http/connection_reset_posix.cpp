#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "app/demo_http/connection_reset.h"

namespace app {

namespace {

int portOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// The open socket whose own port is localPort and whose peer's port is remotePort, or -1.
int findConnection(int localPort, int remotePort) {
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

}  // namespace

bool resetConnection(int localPort, int remotePort) {
  const int fd = findConnection(localPort, remotePort);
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
