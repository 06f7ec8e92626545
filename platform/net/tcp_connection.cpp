/*
 * Opens a TCP connection by trying each address of the host in turn, then sends and receives on
 * it. Every wait goes through waitFor, which calls the watch's check first, so a stop, the
 * deadline or a too-slow transfer throws from inside any loop here. One deadline, taken when the
 * constructor starts, covers the lookup and every address tried.
 */
#include "platform/net/tcp_connection.h"

#include <memory>

#include "platform/net/host_lookup.h"

namespace net {
namespace {

// Waits until the socket is ready, in slices under watch; false when the slice ran out.
bool waitFor(sys::SocketHandle socket, bool forReading, TransferWatch& watch) {
  // Checking before each slice is what ends a wait on a silent server.
  watch.check();
  const int ready = sys::waitForSocket(socket, forReading, watch.waitMilliseconds());
  // An interrupted wait counts as a slice with nothing ready, not as a failure.
  if (ready < 0 && !sys::socketInterrupted(sys::lastSocketError())) {
    throw ConnectionLost("Waiting for the server failed: " + sys::socketErrorText(sys::lastSocketError()));
  }
  return ready > 0;
}

// Connects the socket to address within the time left until deadline; 0 or the reason it
// failed (sys::socketTimedOutError() when the time ran out).
int connectWithin(sys::SocketHandle socket, const addrinfo& address, TransferWatch::Clock::time_point deadline,
                  TransferWatch& watch) {
  // Success at once needs no waiting.
  if (::connect(socket, address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0) return 0;
  // Any error other than "in progress" belongs to this address and is returned for the caller to
  // try the next one.
  if (!sys::socketInProgress(sys::lastSocketError())) return sys::lastSocketError();
  while (TransferWatch::Clock::now() < deadline) {
    // A slice that ran out without the socket becoming writable loops back to test the deadline.
    if (!waitFor(socket, false, watch)) continue;
    // A writable socket has finished connecting; its pending error tells whether that worked. A
    // negative result means the query itself failed.
    const int error = sys::connectResult(socket);
    return error < 0 ? sys::lastSocketError() : error;
  }
  return sys::socketTimedOutError();
}

}  // namespace

TcpConnection::TcpConnection(const std::string& host, int port, std::chrono::milliseconds connectTimeout,
                             TransferWatch& watch) {
  watch.check();
  const std::string where = host + " port " + std::to_string(port);
  // The message is built only when a time-out is thrown.
  const auto timedOut = [&] {
    return HttpError("Connecting to " + where + " timed out after " + std::to_string(connectTimeout.count()) + " ms",
                     HttpFailure::TimedOut);
  };
  // The time-out covers the name lookup and the connecting together.
  const auto deadline = TransferWatch::Clock::now() + connectTimeout;
  const std::optional<AddressList> addresses = lookUpHost(host, port, deadline, watch);
  // No address list is taken as the deadline having passed during the lookup.
  if (!addresses) throw timedOut();
  int failure = 0;
  for (const addrinfo* address = addresses->get(); address != nullptr; address = address->ai_next) {
    sys::OwnedSocket socket = sys::openSocket(address->ai_family, address->ai_socktype, address->ai_protocol);
    // A socket that cannot be opened for this family keeps its error and the next address is
    // tried.
    if (!socket) {
      failure = sys::lastSocketError();
      continue;
    }
    failure = connectWithin(socket.get(), *address, deadline, watch);
    if (failure == 0) {
      socket_ = std::move(socket);
      return;
    }
    // After a time-out no time is left for the other addresses.
    if (failure == sys::socketTimedOutError()) break;
  }
  if (failure == sys::socketTimedOutError()) throw timedOut();
  // Otherwise the error of the last address tried is reported.
  throw HttpError("Could not connect to " + where + ": " + sys::socketErrorText(failure), HttpFailure::Refused);
}

TcpConnection::~TcpConnection() = default;

void TcpConnection::sendAll(std::string_view data, TransferWatch& watch) {
  while (!data.empty()) {
    const long sent = sys::sendOnSocket(socket_.get(), data.data(), data.size());
    // The error is read only when nothing was sent, before any other call can change it.
    const int error = sent > 0 ? 0 : sys::lastSocketError();
    if (sent > 0) {
      // A partial send keeps the rest for the next turn of the loop.
      data.remove_prefix(std::size_t(sent));
    } else if (sys::socketWouldBlock(error) || sys::socketInterrupted(error)) {
      // The result is not needed: the loop sends again either way, and the watch ends the loop if
      // time or the rate runs out.
      waitFor(socket_.get(), false, watch);
    } else {
      throw ConnectionLost("Sending the request failed: " + sys::socketErrorText(error), HttpFailure::Reset);
    }
  }
}

std::size_t TcpConnection::receive(char* buffer, std::size_t size, TransferWatch& watch) {
  for (;;) {
    const long got = sys::receiveOnSocket(socket_.get(), buffer, size);
    if (got >= 0) {
      // Every read is reported to the watch, including the zero of a closed connection.
      watch.received(std::size_t(got));
      // The check is skipped on zero so that the close reaches the caller.
      if (got > 0) watch.check();
      return std::size_t(got);
    }
    const int error = sys::lastSocketError();
    if (!sys::socketWouldBlock(error) && !sys::socketInterrupted(error)) {
      throw ConnectionLost("Receiving the answer failed: " + sys::socketErrorText(error), HttpFailure::Reset);
    }
    waitFor(socket_.get(), true, watch);
  }
}

bool TcpConnection::idle() const {
  // A poll with no wait: a connection the server closed, or one with bytes already waiting, is
  // readable and so not idle.
  return sys::waitForSocket(socket_.get(), true, 0) == 0;
}

}  // namespace net
