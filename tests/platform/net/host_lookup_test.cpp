// Name lookups of plain connections: numbers read in place, names looked up aside while the
// caller's stop flag and deadlines still end the wait, unknown names reported.
#include "platform/net/host_lookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace net {
namespace {

using Clock = TransferWatch::Clock;

// A name server that answers only when the test lets it: it holds every name lookup until
// release(), first doing what the test asks when the lookup arrives.
class HeldResolver {
 public:
  HostResolver resolver(std::function<void()> onLookup = {}) {
    return [state = state_, onLookup](const std::string& host, const std::string& port, const addrinfo& hints,
                                      addrinfo** found) {
      if (hints.ai_flags & AI_NUMERICHOST) return ::getaddrinfo(host.c_str(), port.c_str(), &hints, found);
      if (onLookup) onLookup();
      std::unique_lock lock(state->mutex);
      state->released.wait(lock, [&] { return state->open; });
      addrinfo numeric = hints;
      numeric.ai_flags |= AI_NUMERICHOST;
      return ::getaddrinfo("127.0.0.1", port.c_str(), &numeric, found);
    };
  }
  void release() {
    std::lock_guard lock(state_->mutex);
    state_->open = true;
    state_->released.notify_all();
  }
  ~HeldResolver() { release(); }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

std::string firstAddress(const AddressList& list) {
  char text[INET6_ADDRSTRLEN] = {};
  const addrinfo* a = list.get();
  const void* raw = a->ai_family == AF_INET ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr)
                                            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr);
  ::inet_ntop(a->ai_family, raw, text, sizeof text);
  return text;
}

class HostLookupTest : public ::testing::Test {
 protected:
  TransferWatch watch(const std::atomic<bool>* stop = nullptr) { return TransferWatch(HttpOptions{}, std::nullopt, stop); }
  Clock::time_point inAMinute() const { return Clock::now() + std::chrono::minutes(1); }
};

TEST_F(HostLookupTest, AddressesWrittenAsNumbersNeedNoNameServer) {
  HeldResolver server;  // held: a lookup by name would never come back
  for (const char* host : {"127.0.0.1", "::1"}) {
    SCOPED_TRACE(host);
    auto w = watch();
    const auto found = lookUpHost(host, 80, inAMinute(), w, server.resolver());
    ASSERT_TRUE(found && *found);
    EXPECT_EQ(firstAddress(*found), host);
  }
}

TEST_F(HostLookupTest, NamesAreLookedUpByTheSystem) {
  auto w = watch();
  const auto found = lookUpHost("localhost", 8080, inAMinute(), w);
  ASSERT_TRUE(found && *found);
  EXPECT_EQ(ntohs(reinterpret_cast<const sockaddr_in*>((*found)->ai_addr)->sin_port), 8080);
}

TEST_F(HostLookupTest, AnAnswerThatComesIsTaken) {
  HeldResolver server;
  auto w = watch();
  const auto found = lookUpHost("photos.example", 80, inAMinute(), w, server.resolver([&] { server.release(); }));
  ASSERT_TRUE(found && *found);
  EXPECT_EQ(firstAddress(*found), "127.0.0.1");
}

// A name server that never answers holds the lookup, not the caller.
TEST_F(HostLookupTest, AStopEndsTheWaitForASilentNameServer) {
  HeldResolver server;
  std::atomic<bool> stop{false};
  auto w = watch(&stop);
  try {
    lookUpHost("photos.example", 80, inAMinute(), w, server.resolver([&] { stop = true; }));
    FAIL() << "the lookup came back while its name server was silent";
  } catch (const HttpError& error) {
    EXPECT_STREQ(error.what(), "The transfer was stopped");
  }
}

TEST_F(HostLookupTest, TheConnectDeadlineEndsTheWaitForASilentNameServer) {
  HeldResolver server;
  auto w = watch();
  EXPECT_FALSE(lookUpHost("photos.example", 80, Clock::now() + std::chrono::milliseconds(30), w, server.resolver()));
}

TEST_F(HostLookupTest, UnknownNamesAreReported) {
  const HostResolver unknown = [](const std::string&, const std::string&, const addrinfo&, addrinfo**) {
    return EAI_NONAME;
  };
  auto w = watch();
  try {
    lookUpHost("nowhere.example", 80, inAMinute(), w, unknown);
    FAIL() << "an unknown name gave addresses";
  } catch (const HttpError& error) {
    EXPECT_EQ(std::string(error.what()), std::string("Could not resolve the host nowhere.example: ") + ::gai_strerror(EAI_NONAME));
  }
}

}  // namespace
}  // namespace net
