#include "platform/system/scope_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A flag set for the length of a call, as the paint and align paths keep theirs.
void runFlagged(bool& flag, int& restores, bool fail) {
  flag = true;
  const sys::ScopeExit clearFlag([&] {
    flag = false;
    ++restores;
  });
  if (fail) throw std::runtime_error("failed inside");
}

TEST(ScopeExit, RunsOnceOnNormalExitAndOnException) {
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "exception" : "normal exit");
    bool flag = false;
    int restores = 0;
    if (fail) {
      EXPECT_THROW(runFlagged(flag, restores, fail), std::runtime_error);
    } else {
      runFlagged(flag, restores, fail);
    }
    EXPECT_FALSE(flag);
    EXPECT_EQ(restores, 1);
  }
}

// Work that is undone only when it fails: the guard is dismissed after the last step.
void buildAll(std::string& built, bool failHalfway) {
  sys::ScopeExit undo([&] { built.clear(); });
  built += "first ";
  if (failHalfway) throw std::runtime_error("second step failed");
  built += "second";
  undo.dismiss();
}

TEST(ScopeExit, DismissedGuardKeepsTheWorkAndArmedOneUndoesIt) {
  std::string built;
  buildAll(built, false);
  EXPECT_EQ(built, "first second");
  built.clear();
  EXPECT_THROW(buildAll(built, true), std::runtime_error);
  EXPECT_EQ(built, "");
}

TEST(ScopeExit, NestedGuardsRunInReverseOrder) {
  std::string order;
  {
    const sys::ScopeExit outer([&] { order += "outer "; });
    const sys::ScopeExit inner([&] { order += "inner "; });
    order += "body ";
  }
  EXPECT_EQ(order, "body inner outer ");
}

}  // namespace
