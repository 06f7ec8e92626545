// The person's message box on Linux is the program's own window on the desktop: it appears
// there, is answered by its keys, and when the program is asked to end while the box waits
// for an answer, the box closes and answers as its close button would.
#include <gtest/gtest.h>

#include <memory>
#include <stop_token>

#include "platform/display/headless_display.h"
#include "platform/display/message_box_answerers.h"
#include "platform/user/message_box_window.h"
#include "tests/support/person_box_closing.h"

namespace {

class PersonAnswerer : public ::testing::Test {
 protected:
  PersonAnswerer() {
    auto headless = std::make_unique<display::HeadlessDisplay>();
    screen_ = headless.get();
    desktop_ = std::make_unique<user::Desktop>(user::DesktopOptions{nullptr, std::move(headless)});
  }
  display::HeadlessDisplay* screen_;
  std::unique_ptr<user::Desktop> desktop_;
};

TEST_F(PersonAnswerer, TheBoxIsAWindowOfTheDesktop) {
  desktop_->setMessageBoxAnswerer(display::personAnswerer());
  bool shownAsWindow = false;
  desktop_->queue([this, &shownAsWindow] {
    shownAsWindow = bool(desktop_->findWindow(user::kMessageBoxClassName, "albumora"));
    screen_->pressKey(user::VK_ESCAPE);
  });
  EXPECT_EQ(desktop_->messageBox(user::HWND{}, "下载出错拉", "albumora", user::MB_YESNO), user::IDNO);
  EXPECT_TRUE(shownAsWindow);
}

TEST_F(PersonAnswerer, TheBoxClosesWhenTheProgramIsAskedToEnd) {
  for (const test_support::BoxKind& kind : test_support::kBoxKinds) {
    SCOPED_TRACE(kind.type);
    std::stop_source closing;
    const user::MessageBoxAnswerer person = display::personAnswerer(closing.get_token());
    const test_support::ClosedBox box = test_support::ShowBoxAndAskToEnd(
        person, closing, kind.type, "Nobody answers this box", [this] { desktop_->queueKey(user::VK_ESCAPE, true); });
    EXPECT_TRUE(box.upWhenAsked);
    EXPECT_TRUE(box.closedInTime);
    EXPECT_EQ(box.answer, kind.closedAnswer);
    // A box asked for once the end was requested is not shown: no loop of its runs this.
    bool boxLoopRan = false;
    desktop_->queue([&boxLoopRan] { boxLoopRan = true; });
    EXPECT_EQ(person({user::HWND{}, "Too late", "albumora test", kind.type}), kind.closedAnswer);
    EXPECT_FALSE(boxLoopRan);
    desktop_->processPendingMessages();
  }
}

}  // namespace
