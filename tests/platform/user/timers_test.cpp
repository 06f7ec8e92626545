// Timers on the virtual clock: intervals, time order, killing and restarting from inside
// their own handlers, and sleeping through the clock.
#include "tests/platform/user/desktop_fixture.h"

namespace user_test {
namespace {

using ::testing::ElementsAre;

// One timer message: its id and the virtual time since the fixture's start.
struct Fired {
  UINT_PTR id;
  Millis at;
  friend bool operator==(const Fired&, const Fired&) = default;
};

class TimerTest : public DesktopTest {
 protected:
  TimerTest() {
    window = createTop(RECT::fromSize(0, 0, 100, 100));
    // Records every WM_TIMER of the window, then runs the reaction registered for that id, if any,
    // with the window handle.
    on(window, WM_TIMER, [this](HWND h, UINT, WPARAM id, LPARAM) {
      fired.push_back({id, clock->now() - start});
      if (auto it = reaction.find(id); it != reaction.end()) it->second(h);
      return LRESULT(0);
    });
    // Creation messages are drained first and the time is taken after, so all recorded times count
    // from zero at the start of the test.
    pump();
    start = clock->now();
  }
  // The ids fired at or before time t, in firing order.
  std::vector<UINT_PTR> idsUpTo(Millis t) const {
    std::vector<UINT_PTR> out;
    for (const Fired& f : fired)
      if (f.at <= t) out.push_back(f.id);
    return out;
  }

  HWND window;
  Millis start = 0;
  std::vector<Fired> fired;
  // Per-id actions that run inside the timer handler, used to kill or restart timers from there.
  std::map<UINT_PTR, std::function<void(HWND)>> reaction;
};

TEST_F(TimerTest, TimersOf20And50And500MsFireInTimeOrderWhenTheClockAdvances) {
  desktop->setTimer(window, 20, 20);
  desktop->setTimer(window, 50, 50);
  desktop->setTimer(window, 500, 500);
  // One millisecond short of the first due time, so nothing fires yet.
  clock->advance(19);
  EXPECT_TRUE(fired.empty());
  clock->advance(1);
  EXPECT_THAT(fired, ElementsAre(Fired{20, 20}));
  clock->advance(1000 - 20);
  // Within 1000 ms the 20 ms timer fires 50 times, the 50 ms timer 20 times and the 500 ms timer
  // twice, for 72 in all.
  ASSERT_EQ(fired.size(), 50u + 20u + 2u);
  const std::vector<UINT_PTR> ids = idsUpTo(1000);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), UINT_PTR(20)), 50);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), UINT_PTR(50)), 20);
  for (std::size_t i = 1; i < fired.size(); ++i) EXPECT_LE(fired[i - 1].at, fired[i].at);
  // At 100 ms both the 20 and the 50 ms timers are due; the one set first comes first.
  EXPECT_THAT(std::vector<Fired>(fired.begin() + 4, fired.begin() + 8),
              ElementsAre(Fired{20, 80}, Fired{20, 100}, Fired{50, 100}, Fired{20, 120}));
  EXPECT_EQ(std::count(fired.begin(), fired.end(), Fired{500, 500}), 1);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), Fired{500, 1000}), 1);
}

TEST_F(TimerTest, AHandlerKillsItsOwnTimer) {
  int count = 0;
  reaction[50] = [&](HWND h) {
    // Killed inside its third firing, at 150 ms, so no fourth comes.
    if (++count == 3) desktop->killTimer(h, 50);
  };
  desktop->setTimer(window, 50, 50);
  clock->advance(1000);
  EXPECT_THAT(fired, ElementsAre(Fired{50, 50}, Fired{50, 100}, Fired{50, 150}));
  EXPECT_FALSE(desktop->hasTimer(window, 50));
}

TEST_F(TimerTest, AHandlerRestartsItsTimerWithANewInterval) {
  // The repeat pattern of a scroll bar: 500 ms before the first repeat, 50 ms after.
  reaction[1] = [&](HWND h) { desktop->setTimer(h, 1, 50); };
  desktop->setTimer(window, 1, 500);
  clock->advance(650);
  // The first firing is at 500; after the restart each next one is 50 ms after the last.
  EXPECT_THAT(fired, ElementsAre(Fired{1, 500}, Fired{1, 550}, Fired{1, 600}, Fired{1, 650}));
}

TEST_F(TimerTest, AHandlerStartsAnotherTimerThatFiresInOrderWithinTheSameAdvance) {
  // Kills itself at 20 ms and starts a 25 ms timer. Its first firing is due at 45, counted from
  // that moment.
  reaction[20] = [&](HWND h) {
    desktop->killTimer(h, 20);
    desktop->setTimer(h, 25, 25);
  };
  desktop->setTimer(window, 20, 20);
  desktop->setTimer(window, 50, 50);
  clock->advance(100);
  // The new timer fires at 45, 70 and 95, interleaved by time with the 50 ms timer at 50 and 100,
  // all within the one advance.
  EXPECT_THAT(fired, ElementsAre(Fired{20, 20}, Fired{25, 45}, Fired{50, 50}, Fired{25, 70}, Fired{25, 95},
                                 Fired{50, 100}));
}

TEST_F(TimerTest, SleepingFiresNothingUntilMessagesAreProcessedAndThenOnlyOnce) {
  desktop->setTimer(window, 7, 20);
  // The sleep moves the virtual clock 2000 ms but dispatches nothing.
  desktop->sleep(2000);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(clock->now() - start, 2000);
  pump();
  // One hundred intervals elapsed, yet only one WM_TIMER is produced for them.
  EXPECT_THAT(fired, ElementsAre(Fired{7, 2000}));
  clock->advance(20);
  // The next interval counts from when the timer fired at 2000, not from the original schedule.
  EXPECT_THAT(fired, ElementsAre(Fired{7, 2000}, Fired{7, 2020}));
}

TEST_F(TimerTest, DestroyingTheWindowEndsItsTimers) {
  desktop->setTimer(window, 1, 10);
  desktop->destroyWindow(window);
  clock->advance(100);
  EXPECT_TRUE(fired.empty());
  // The timer is gone along with its window.
  EXPECT_FALSE(desktop->hasTimer(window, 1));
}

TEST_F(TimerTest, TimerMessagesPassTheApplicationFilter) {
  std::vector<UINT> filtered;
  desktop->setMessageFilter([&](MSG& m) {
    filtered.push_back(m.message);
    // Returning true swallows the message before dispatch. The filter still sees both, and only
    // timer 2 is dropped.
    return m.message == WM_TIMER && m.wParam == 2;  // swallowed by the application
  });
  desktop->setTimer(window, 1, 10);
  desktop->setTimer(window, 2, 10);
  clock->advance(10);
  // Both timers are due at 10 ms and arrive in the order they were set.
  EXPECT_THAT(filtered, ElementsAre(WM_TIMER, WM_TIMER));
  EXPECT_THAT(fired, ElementsAre(Fired{1, 10}));
}

}  // namespace
}  // namespace user_test
