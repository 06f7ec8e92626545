// Other threads and the user-interface thread: sends that wait, posts that arrive in order,
// work run on the user-interface thread, and message boxes raised for a worker.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/platform/user/desktop_fixture.h"

namespace user_test {
namespace {

using namespace std::chrono_literals;

TEST_F(DesktopTest, AWorkersSendWaitsUntilTheUserInterfaceThreadHasHandledIt) {
  const HWND window = createTop(RECT::fromSize(0, 0, 100, 100));
  const auto uiThread = std::this_thread::get_id();
  std::thread::id handledOn;
  // Returns twice wParam, so the worker's 21 comes back as 42.
  on(window, WM_USER + 1, [&](HWND, UINT, WPARAM w, LPARAM) {
    handledOn = std::this_thread::get_id();
    return LRESULT(w * 2);
  });
  std::atomic<bool> sendReturned{false};
  LRESULT result = 0;
  std::thread worker([&] {
    // Blocks the worker until the user-interface thread handles the message. The handler runs
    // there during the loop below, not on the worker.
    result = desktop->sendMessage(window, WM_USER + 1, 21, 0);
    sendReturned = true;
    // Posted only after the send returned, so when the loop sees it the send has already been
    // handled.
    desktop->postMessage(window, WM_USER + 2);
  });
  // Gives the worker time to reach its send. The send must still be pending, because no
  // user-interface code has run yet.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(sendReturned.load());  // nobody on the user-interface thread has taken it yet
  MSG msg;
  // Sent messages are handled while getMessage waits. The loop ends only on the worker's post.
  do {
    ASSERT_TRUE(desktop->getMessage(msg));
    desktop->dispatchMessage(msg);
  } while (msg.message != WM_USER + 2);
  worker.join();
  EXPECT_TRUE(sendReturned.load());
  // result is a plain variable, read only after join, which orders the worker's write before this
  // read.
  EXPECT_EQ(result, 42);
  EXPECT_EQ(handledOn, uiThread);
}

TEST_F(DesktopTest, AMessageBoxForAWorkerIsAnsweredOnTheUserInterfaceThreadWhileItsOwnerIsDisabled) {
  const HWND owner = createTop(RECT::fromSize(0, 0, 100, 100));
  const auto uiThread = std::this_thread::get_id();
  MessageBoxRequest asked;
  std::thread::id answeredOn;
  bool ownerEnabledMeanwhile = true;
  // Stands in for the user's click. It records what was asked and on which thread, and answers
  // Yes.
  desktop->setMessageBoxAnswerer([&](const MessageBoxRequest& request) {
    asked = request;
    answeredOn = std::this_thread::get_id();
    // The owner's enabled state is read while the box is open; it must be disabled then.
    ownerEnabledMeanwhile = desktop->isWindowEnabled(owner);
    return IDYES;
  });
  int answer = 0;
  std::thread worker([&] {
    answer = desktop->messageBox(owner, "下载出错拉", "", MB_YESNO);
    // Wakes the loop below, since the box itself is answered inside getMessage and needs no
    // dispatch.
    desktop->postThreadMessage(WM_USER + 9);
  });
  MSG msg;
  do ASSERT_TRUE(desktop->getMessage(msg));
  while (msg.message != WM_USER + 9);
  worker.join();
  EXPECT_EQ(answer, IDYES);
  EXPECT_EQ(answeredOn, uiThread);
  EXPECT_EQ(asked.text, "下载出错拉");
  EXPECT_EQ(asked.owner, owner);
  EXPECT_EQ(asked.type, MB_YESNO);
  EXPECT_FALSE(ownerEnabledMeanwhile);
  // The owner is enabled again once the box is closed.
  EXPECT_TRUE(desktop->isWindowEnabled(owner));
}

TEST_F(DesktopTest, PostsFromManyThreadsAllArriveInEachThreadsOrderAndQuitEndsTheLoop) {
  const HWND window = createTop(RECT::fromSize(0, 0, 100, 100));
  constexpr int kThreads = 4;
  constexpr int kPosts = 500;
  // For each worker, the sequence number expected next. A gap or a reversal in one worker's posts
  // counts as out of order.
  std::vector<int> next(kThreads, 0);
  int outOfOrder = 0;
  int received = 0;
  // All counting happens in this handler on the user-interface thread, so the counters need no
  // locking. The workers only post.
  on(window, WM_USER, [&](HWND, UINT, WPARAM w, LPARAM l) {
    if (int(l) != next[w]) ++outOfOrder;
    next[w] = int(l) + 1;
    // The 2000th message ends the loop with exit code 7, which runMessageLoop returns.
    if (++received == kThreads * kPosts) desktop->postQuitMessage(7);
    return LRESULT(0);
  });
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) desktop->postMessage(window, WM_USER, WPARAM(t), LPARAM(i));
    });
  EXPECT_EQ(desktop->runMessageLoop(), 7);
  for (auto& w : workers) w.join();
  EXPECT_EQ(received, kThreads * kPosts);
  EXPECT_EQ(outOfOrder, 0);
}

TEST_F(DesktopTest, SynchronizeRunsWorkOnTheUserInterfaceThreadAndCarriesItsErrorBack) {
  const auto uiThread = std::this_thread::get_id();
  std::thread::id ranOn;
  std::string caught;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    // synchronize returns only after the closure has run on the user-interface thread.
    desktop->synchronize([&] { ranOn = std::this_thread::get_id(); });
    try {
      // The exception thrown on the user-interface thread is rethrown in the worker's synchronize
      // call.
      desktop->synchronize([] { throw std::runtime_error("refused"); });
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    finished = true;
    // WM_NULL makes the pending getMessage return, so the loop can see finished.
    desktop->postThreadMessage(WM_NULL);
  });
  MSG msg;
  while (!finished.load()) ASSERT_TRUE(desktop->getMessage(msg));
  worker.join();
  EXPECT_EQ(ranOn, uiThread);
  EXPECT_EQ(caught, "refused");
}

}  // namespace
}  // namespace user_test
