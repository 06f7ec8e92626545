// One TCP connection to a server, with every wait done in short slices under a TransferWatch,
// so that a stop, the deadline or the rate floor ends it however quiet the server is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/system/sockets.h"
#include "platform/net/transfer_watch.h"

namespace net {

// The connection failed in sending or receiving (reset, closed, refused by the system): on a
// connection that had served a request before, the request may be tried again on a new one.
class ConnectionLost : public HttpError {
 public:
  using HttpError::HttpError;
};

class TcpConnection {
 public:
  // Connects to host (a name or an address) and port within connectTimeout. Throws HttpError
  // when the name is unknown, every address refuses or the time runs out.
  TcpConnection(const std::string& host, int port, std::chrono::milliseconds connectTimeout, TransferWatch& watch);
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Sends all of data. Throws ConnectionLost, or HttpError from the watch.
  void sendAll(std::string_view data, TransferWatch& watch);
  // Waits for bytes and reads up to size of them into buffer; 0 when the server closed the
  // connection. Throws ConnectionLost, or HttpError from the watch.
  std::size_t receive(char* buffer, std::size_t size, TransferWatch& watch);
  // Whether the connection is open with nothing waiting to be read, so that a new request can
  // go out on it: a server that closed an idle connection has made it readable.
  bool idle() const;

 private:
  sys::OwnedSocket socket_;
};

}  // namespace net
