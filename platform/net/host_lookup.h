// Name lookups of plain connections. The C library's lookup cannot be interrupted, and a name
// server that does not answer holds it for seconds; so a name is looked up on a thread of its
// own while the caller waits in short slices under its TransferWatch: a stop, the request's
// deadline or the connect deadline ends the wait at once, and a lookup given up on finishes
// by itself and its answer is dropped. Addresses written as numbers are read in place.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/system/sockets.h"
#include "platform/net/transfer_watch.h"

namespace net {

struct AddressListDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddressList = std::unique_ptr<addrinfo, AddressListDeleter>;

// What getaddrinfo does: 0 and the list, or its error code. Tests stand in for a slow one.
using HostResolver = std::function<int(const std::string& host, const std::string& port, const addrinfo& hints,
                                       addrinfo** found)>;

// The stream addresses of host and port. Nothing when the connect deadline passes first;
// throws HttpError when the name is unknown, and whatever the watch throws while waiting.
std::optional<AddressList> lookUpHost(const std::string& host, int port, TransferWatch::Clock::time_point deadline,
                                      TransferWatch& watch, const HostResolver& resolve = {});

}  // namespace net
