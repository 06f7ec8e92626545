// HTTP/1.1 over a plain TCP connection, for http:// URLs: one GET at a time, the connection
// kept open for the next request to the same host and port. It sends what libcurl would send
// for the same request (User-Agent, compressed transfer asked for only for documents) and keeps
// the same limits, without loading libcurl and the libraries it pulls in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_hop.h"
#include "platform/net/http_url.h"
#include "platform/net/tcp_connection.h"

namespace net {

class PlainHttpTransport {
 public:
  PlainHttpTransport();
  ~PlainHttpTransport();
  PlainHttpTransport(const PlainHttpTransport&) = delete;
  PlainHttpTransport& operator=(const PlainHttpTransport&) = delete;

  // GETs url (http) for hop. A connection kept from an earlier request that fails before any
  // byte of the answer is replaced by a new one and the request sent once more. Throws
  // HttpError on any failure of the transfer, or what the sink threw.
  HttpHopAnswer get(const HttpUrl& url, HttpHop& hop);

  // Closes the connection kept open.
  void close();

 private:
  HttpHopAnswer exchange(const HttpUrl& url, HttpHop& hop, TransferWatch& watch);

  std::unique_ptr<TcpConnection> connection_;
  std::string peer_;  // host and port of connection_
  std::vector<char> buffer_;
};

}  // namespace net
