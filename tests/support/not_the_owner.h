// While a NotTheOwner lives, the process runs as a user who owns none of the test's folders
// (root passes every permission check); nothing changes for anyone else. Windows has no folder
// permission bits that a test can take away: there it does nothing, and tests leave those cases
// out.
#pragma once

#ifndef _WIN32
#include <gtest/gtest.h>
#include <unistd.h>
#endif

namespace test_support {

#ifndef _WIN32
class NotTheOwner {
 public:
  NotTheOwner() : root_(::geteuid() == 0) {
    if (root_) {
      EXPECT_EQ(::seteuid(65534), 0);
    }
  }
  ~NotTheOwner() {
    if (root_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  NotTheOwner(const NotTheOwner&) = delete;
  NotTheOwner& operator=(const NotTheOwner&) = delete;

 private:
  bool root_;
};
#else
struct NotTheOwner {};
#endif

}  // namespace test_support
