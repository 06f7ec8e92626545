#include "platform/system/thread_owned.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// What became of every object made: how often it was destroyed, and on which thread.
struct Ledger {
  std::mutex mutex;
  std::map<int, int> destroyed;
  std::map<int, std::thread::id> destroyedOn;
  int made = 0;
};
Ledger* gLedger = nullptr;

// Knows whether it is still whole when destroyed (a destructor run on freed memory or run twice
// finds its mark gone).
struct Probe {
  static constexpr unsigned kWhole = 0x5AFEC0DE;
  Probe() {
    std::lock_guard lock(gLedger->mutex);
    id = gLedger->made++;
  }
  ~Probe() {
    std::lock_guard lock(gLedger->mutex);
    ++gLedger->destroyed[mark == kWhole ? id : -1];
    gLedger->destroyedOn[id] = std::this_thread::get_id();
    mark = 0;
  }
  int id = 0;
  std::thread::id owner = std::this_thread::get_id();
  unsigned mark = kWhole;
};

// A thread-local variable of the usual kind beside the owned object: on Windows both end at
// the thread's end, and the owned object must not be destroyed from the other's freed storage.
thread_local std::string gNeighbour;

TEST(ThreadOwned, EachThreadGetsItsOwnObjectDestroyedOnceWhenTheThreadEnds) {
#ifdef _WIN32
  constexpr int kRounds = 100;
#else
  constexpr int kRounds = 10;
#endif
  constexpr int kThreads = 4;
  Ledger ledger;
  gLedger = &ledger;
  {
    sys::ThreadOwned<Probe> owned;
    Probe& mine = owned.get();
    EXPECT_EQ(&owned.get(), &mine);
    for (int round = 0; round < kRounds; ++round) {
      std::vector<std::thread> threads;
      std::vector<std::thread::id> ids(kThreads);
      std::vector<int> seen(kThreads, -1);
      for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
          gNeighbour.assign(100 + t, 'x');
          EXPECT_EQ(owned.find(), nullptr);
          Probe& probe = owned.get();
          EXPECT_EQ(&owned.get(), &probe);
          EXPECT_EQ(probe.owner, std::this_thread::get_id());
          ids[t] = std::this_thread::get_id();
          seen[t] = probe.id;
        });
      }
      for (auto& thread : threads) thread.join();
      std::lock_guard lock(ledger.mutex);
      for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ledger.destroyed[seen[t]], 1) << "round " << round << ", thread " << t;
        EXPECT_EQ(ledger.destroyedOn[seen[t]], ids[t]);
      }
    }
    // The main thread's object is untouched by the others' ends, and goes with the key.
    EXPECT_EQ(owned.find(), &mine);
    EXPECT_EQ(ledger.destroyed.count(mine.id), 0u);
  }
  EXPECT_EQ(ledger.destroyed[0], 1);
  EXPECT_EQ(ledger.destroyed.count(-1), 0u);
  EXPECT_EQ(ledger.made, 1 + kRounds * kThreads);
  gLedger = nullptr;
}

}  // namespace
