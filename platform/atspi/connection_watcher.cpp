/*
 * Start makes an eventfd as a stop signal, then a thread polls both the connection's descriptor
 * and that eventfd. When the socket is readable, the thread queues one closure onto the desktop
 * loop and blocks until that closure has run and cleared queued. The destructor sets stopping,
 * drops read, wakes a waiting thread, writes the eventfd so poll returns, then joins. The thread
 * and each queued closure hold Shared through a shared_ptr, so a closure that runs after the
 * watcher is destroyed still finds its mutex.
 */
#include "platform/atspi/connection_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/user/desktop.h"

namespace atspi {

// What the thread and the readings it queues share with the watcher: the reading while the
// watcher lives (run and cleared on the user-interface thread only) and the hand-over of one
// reading at a time.
struct ConnectionWatcher::Shared {
  std::function<void()> read;
  std::mutex mutex;
  std::condition_variable done;
  bool queued = false;
  bool stopping = false;
};

std::unique_ptr<ConnectionWatcher> ConnectionWatcher::Start(user::Desktop& desktop, int fd, std::function<void()> read,
                                                            std::string& why) {
  const int stopFd = ::eventfd(0, EFD_CLOEXEC);
  if (stopFd < 0) {
    why = "no event descriptor to stop the connection's watcher with";
    return nullptr;
  }
  auto shared = std::make_shared<Shared>();
  shared->read = std::move(read);
  std::unique_ptr<ConnectionWatcher> watcher(new ConnectionWatcher(shared, stopFd));
  // The thread holds desktop by reference, so the desktop must outlive the watcher.
  watcher->thread_ = std::thread([shared, fd, stopFd, &desktop] { Watch(shared, fd, stopFd, desktop); });
  return watcher;
}

ConnectionWatcher::ConnectionWatcher(std::shared_ptr<Shared> shared, int stopFd) : shared_(std::move(shared)), stopFd_(stopFd) {}

ConnectionWatcher::~ConnectionWatcher() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  // A closure already queued but not yet run finds read empty and only clears queued.
  shared_->read = nullptr;
  shared_->done.notify_all();
  // Adding one to the eventfd's counter makes it readable, waking the thread even while it sits in
  // poll.
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(stopFd_, &one, sizeof one);
  if (thread_.joinable()) thread_.join();
  ::close(stopFd_);
}

void ConnectionWatcher::Watch(const std::shared_ptr<Shared>& shared, int fd, int stop, user::Desktop& desktop) {
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
    // A failed poll, such as one cut short by a signal, is retried; the timeout of -1 waits with
    // no limit.
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLHUP)) != 0) return;
    std::unique_lock lock(shared->mutex);
    if (shared->stopping) return;
    shared->queued = true;
    desktop.queue([shared] {
      if (shared->read) shared->read();
      std::lock_guard inner(shared->mutex);
      shared->queued = false;
      shared->done.notify_all();
    });
    // Waiting until the read has run stops the thread from polling again on data not yet taken,
    // which would queue duplicate reads.
    shared->done.wait(lock, [&] { return !shared->queued || shared->stopping; });
    if (shared->stopping) return;
  }
}

}  // namespace atspi
