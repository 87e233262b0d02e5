// The counted loop over a tagged counter, run as the frame delay runs it: from Integer 0 to the
// delay count in steps of Integer 1.
#include <gtest/gtest.h>

#include "tests/window/tagged_expectations.h"
#include "window/tagged_value.h"

namespace quenvale::testing {
namespace {

struct DelayCountCase {
  const char* what;
  Tagged delayCount;
  long steps;
  Tagged counterAfter;
};

TEST(CountedLoopTest, StepsForEachDelayCount) {
  const DelayCountCase cases[] = {
      {"start state, past the Integer range", Long(1000000), 1000001, Long(1000001)},
      {"hold mode", Integer(10000), 10001, Integer(10001)},
      {"Integer 0", Integer(0), 1, Integer(1)},
      {"Single 0, pointer on an edge", Single(0.0f), 1, Single(1.0f)},
      {"5.7 is not rounded", Single(5.7f), 6, Single(6.0f)},
      {"0.4 is not rounded", Single(0.4f), 1, Single(1.0f)},
      {"bottom-right corner", Single(13324.7587890625f), 13325, Single(13325.0f)},
      {"Integer -1", Integer(-1), 0, Integer(0)},
      {"Single -0.5", Single(-0.5f), 0, Single(0.0f)},
      {"pointer left of the area", Single(-60.0f), 0, Single(0.0f)},
      {"Long -1000000", Long(-1000000), 0, Long(0)},
  };
  for (const DelayCountCase& c : cases) {
    SCOPED_TRACE(c.what);
    long steps = 0;
    const Tagged counter = CountedLoop(Integer(0), c.delayCount, Integer(1), [&] { ++steps; });
    EXPECT_EQ(steps, c.steps);
    EXPECT_TAGGED(counter, c.counterAfter);
  }
}

TEST(CountedLoopTest, CounterTakesTheWidestOfStartEndAndStep) {
  EXPECT_TAGGED(CountedLoop(Long(0), Integer(3), Integer(1), [] {}), Long(4));
  EXPECT_TAGGED(CountedLoop(Integer(0), Integer(3), Long(1), [] {}), Long(4));
  EXPECT_TAGGED(CountedLoop(Integer(0), Long(3), Single(1.0f), [] {}), Single(4.0f));
  EXPECT_TAGGED(CountedLoop(Integer(0), Integer(3), Integer(1), [] {}), Integer(4));
}

// Beyond 2^24 a Single plus 1 rounds back to itself; a Single counter there would never reach the
// end, so the count hangs instead of pausing.
TEST(CountedLoopTest, SingleEndPastTheWholeSinglesStillEnds) {
  long steps = 0;
  const Tagged counter = CountedLoop(Integer(0), Single(16777218.0f), Integer(1), [&] { ++steps; });
  EXPECT_EQ(steps, 16777219);
  EXPECT_TAGGED(counter, Tagged::Double(16777219.0));
}

TEST(CountedLoopTest, EndIsReadOnceWhenTheCountBegins) {
  Tagged end = Integer(3);
  int steps = 0;
  CountedLoop(Integer(0), end, Integer(1), [&] {
    ++steps;
    end = Integer(100);
  });
  EXPECT_EQ(steps, 4);
}

}  // namespace
}  // namespace quenvale::testing
