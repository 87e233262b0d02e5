// Temporary: proves the fake drives the window through start and a few passes.
#include <gtest/gtest.h>

#include "tests/support/fake_window_services.h"
#include "window/animation_window.h"

using namespace quenvale;
using namespace quenvale::testing;

TEST(Smoke, StartShowsImage1ThenRunsForward) {
  FakeWindowServices fake;
  TorvanBrisel window(fake);
  fake.Attach(window);
  fake.StopAfterRun(23 + 3);
  EXPECT_THROW(window.Activate(), ScriptFinished);
  EXPECT_EQ(fake.shownHolders(), (std::vector<int>{1, 2, 3, 4}));
}
