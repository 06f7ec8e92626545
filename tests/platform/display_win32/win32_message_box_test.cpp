// A person's message box on Windows is the system's own: when the program is asked to end
// while the box waits for an answer, the box closes and answers as its close button would.
#include <gtest/gtest.h>

#include <stop_token>

#include "platform/display/message_box_answerers.h"
#include "tests/support/person_box_closing.h"

namespace {

TEST(Win32PersonAnswerer, TheBoxClosesWhenTheProgramIsAskedToEnd) {
  for (const test_support::BoxKind& kind : test_support::kBoxKinds) {
    SCOPED_TRACE(kind.type);
    std::stop_source closing;
    const user::MessageBoxAnswerer person = display::personAnswerer(closing.get_token());
    const test_support::ClosedBox box = test_support::ShowBoxAndAskToEnd(person, closing, kind.type, "下载出错拉");
    EXPECT_TRUE(box.upWhenAsked);
    EXPECT_TRUE(box.closedInTime);
    EXPECT_EQ(box.answer, kind.closedAnswer);
    // Once the end is asked for, a later box answers at once.
    EXPECT_EQ(person(user::MessageBoxRequest{{}, "later", "", kind.type}), kind.closedAnswer);
  }
}

}  // namespace
