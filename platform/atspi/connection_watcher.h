// Waits on a D-Bus connection's socket on a thread of its own and hands every reading to the
// user-interface thread: each time the socket has something to read, `read` is queued onto the
// message loop (Desktop::queue) and the thread waits until it has run. libdbus is thus only
// ever used on the user-interface thread, and the program's own loop drives it with no polling.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace user {
class Desktop;
}

namespace atspi {

class ConnectionWatcher {
 public:
  // Watching starts at once; null with why when the thread's stop signal cannot be made.
  static std::unique_ptr<ConnectionWatcher> Start(user::Desktop& desktop, int fd, std::function<void()> read,
                                                  std::string& why);
  // Stops and joins the thread (user-interface thread); a reading queued and not yet run does
  // nothing.
  ~ConnectionWatcher();
  ConnectionWatcher(const ConnectionWatcher&) = delete;
  ConnectionWatcher& operator=(const ConnectionWatcher&) = delete;

 private:
  struct Shared;
  ConnectionWatcher(std::shared_ptr<Shared> shared, int stopFd);
  static void Watch(const std::shared_ptr<Shared>& shared, int fd, int stop, user::Desktop& desktop);

  std::shared_ptr<Shared> shared_;
  int stopFd_;
  std::thread thread_;
};

}  // namespace atspi
