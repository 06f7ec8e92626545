// The sockets of plain connections on each system, behind one small interface: BSD sockets on
// Linux, Winsock on Windows (started on first use). Sockets are non-blocking; waits go
// through waitForSocket in slices. Errors are the system's own codes, named by their text.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#endif

#include <cstddef>
#include <string>

#include "platform/system/unique_handle.h"

namespace sys {

#ifdef _WIN32
using SocketHandle = SOCKET;
#else
using SocketHandle = int;
#endif

struct SocketTraits {
  using Handle = SocketHandle;
  static SocketHandle empty();
  static void close(SocketHandle socket);
};
using OwnedSocket = sys::UniqueHandle<SocketTraits>;

// Makes the system's sockets usable (Winsock's start-up); cheap after the first call.
void startSockets();
// A new non-blocking socket that child processes do not inherit; empty with lastSocketError().
OwnedSocket openSocket(int family, int type, int protocol);
// The error of the last failed socket call on this thread.
int lastSocketError();
// What the error code says, in the system's words.
std::string socketErrorText(int error);

// The kinds of errors the connection code tells apart.
bool socketWouldBlock(int error);   // try again once the socket is ready
bool socketInProgress(int error);   // a connect under way
bool socketInterrupted(int error);  // a signal broke the call off
int socketTimedOutError();          // the code for "connection timed out"

// Waits up to timeoutMilliseconds until the socket is readable (forReading) or writable;
// 1 when it is, 0 when the time ran out, -1 with lastSocketError() on failure.
int waitForSocket(SocketHandle socket, bool forReading, int timeoutMilliseconds);
// send and recv without raising SIGPIPE on a closed connection: the bytes moved, or -1 with
// lastSocketError().
long sendOnSocket(SocketHandle socket, const char* data, std::size_t size);
long receiveOnSocket(SocketHandle socket, char* buffer, std::size_t size);
// The error a non-blocking connect ended with (0 for success), or -1 when it cannot be read.
int connectResult(SocketHandle socket);

}  // namespace sys
