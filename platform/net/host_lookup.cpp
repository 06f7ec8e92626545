/*
 * Finds the stream addresses of a host and port: an address written as numbers is read in place
 * with AI_NUMERICHOST, and otherwise the full lookup runs on a detached thread. That thread and
 * the waiting caller share one Lookup through a shared_ptr. The caller waits in slices no longer
 * than the watch's wait, calling watch.check() between them, and gives up with nothing once the
 * deadline passes.
 */
#include "platform/net/host_lookup.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace net {
namespace {

int systemResolve(const std::string& host, const std::string& port, const addrinfo& hints, addrinfo** found) {
  sys::startSockets();
  return ::getaddrinfo(host.c_str(), port.c_str(), &hints, found);
}

// One lookup, shared by the waiting caller and the thread that does it; whichever lets go of
// it last frees it, with the answer if nobody took that.
struct Lookup {
  std::mutex mutex;
  std::condition_variable finished;
  // done, code and found are written together under mutex, and done is set last.
  bool done = false;
  int code = 0;
  AddressList found;
};

}  // namespace

std::optional<AddressList> lookUpHost(const std::string& host, int port, TransferWatch::Clock::time_point deadline,
                                      TransferWatch& watch, const HostResolver& resolver) {
  const HostResolver& resolve = resolver ? resolver : HostResolver(systemResolve);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  const std::string service = std::to_string(port);

  // An address written as numbers needs no name server.
  addrinfo numericHints = hints;
  numericHints.ai_flags |= AI_NUMERICHOST;
  addrinfo* found = nullptr;
  if (resolve(host, service, numericHints, &found) == 0) return AddressList(found);

  watch.check();
  auto lookup = std::make_shared<Lookup>();
  // Everything is captured by value, so the detached thread never touches the caller's stack after
  // it returns.
  std::thread([lookup, resolve, host, service, hints] {
    addrinfo* answer = nullptr;
    const int code = resolve(host, service, hints, &answer);
    std::lock_guard lock(lookup->mutex);
    lookup->code = code;
    lookup->found.reset(code == 0 ? answer : nullptr);
    lookup->done = true;
    lookup->finished.notify_all();
  }).detach();

  std::unique_lock lock(lookup->mutex);
  for (;;) {
    // The slice ends at whichever comes first, the deadline or the next watch check.
    const auto slice = std::min(deadline, TransferWatch::Clock::now() + std::chrono::milliseconds(watch.waitMilliseconds()));
    if (lookup->finished.wait_until(lock, slice, [&] { return lookup->done; })) break;
    lock.unlock();
    watch.check();
    if (TransferWatch::Clock::now() >= deadline) return std::nullopt;
    lock.lock();
  }
  // A non-zero code leaves found empty, so only the error is reported.
  if (lookup->code != 0) throw HttpError("Could not resolve the host " + host + ": " + ::gai_strerror(lookup->code), HttpFailure::NameLookup);
  return std::move(lookup->found);
}

}  // namespace net
