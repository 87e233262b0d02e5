// Counting clicks and double-clicks from the left button's presses and releases.
#include "app/click_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvale::app {
namespace {

// These are short aliases so that each step of the tables below fits on a line.
constexpr auto Nothing = ClickMeaning::Nothing;
constexpr auto Click = ClickMeaning::Click;
constexpr auto Double = ClickMeaning::DoubleClick;

// A Step is one button event fed to the counter, together with the meaning the test expects it to
// return.
struct Step {
  bool press;
  MouseButton button;
  std::uint32_t timeMs;
  int x, y;
  ClickMeaning expected;
};

// A left press or release at (x, y), and what it should mean.
Step P(std::uint32_t t, int x, int y, ClickMeaning expected) {
  return {true, MouseButton::Left, t, x, y, expected};
}
Step R(std::uint32_t t, int x, int y, ClickMeaning expected) {
  return {false, MouseButton::Left, t, x, y, expected};
}
// The same for another button.
Step OtherP(std::uint32_t t) {
  return {true, MouseButton::Other, t, 100, 100, Nothing};
}
Step OtherR(std::uint32_t t) {
  return {false, MouseButton::Other, t, 100, 100, Nothing};
}

// When limits are left as DoubleClickLimits{}, these tables expect them to behave as 500 ms and 5
// pixels: 499 ms apart still pairs, 500 ms does not; 5 pixels pairs, 6 pixels does not.
struct Sequence {
  std::string name;
  std::vector<Step> steps;
  DoubleClickLimits limits = {};
};

void Expect(const Sequence& sequence) {
  // Each sequence gets a fresh counter, so no press carries over from one sequence to the next.
  ClickCounter counter(sequence.limits);
  for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
    const Step& step = sequence.steps[i];
    const ButtonAction action{step.button, step.timeMs, step.x, step.y};
    const ClickMeaning meaning = step.press ? counter.Press(action) : counter.Release(action);
    // The failure message names the sequence and the step's index, because a table holds many
    // sequences.
    EXPECT_EQ(meaning, step.expected) << sequence.name << ", step " << i;
  }
}

TEST(ClickCounter, ClicksOnTheReleaseAndDoubleClicksOnTheSecondPress) {
  // A release gives Click only after a left press was seen, and the release that follows a Double
  // gives Nothing.
  const Sequence sequences[] = {
      {"one click", {P(1000, 100, 100, Nothing), R(1080, 100, 100, Click)}},
      {"a pair",
       {P(1000, 100, 100, Nothing), R(1080, 100, 100, Click), P(1300, 100, 100, Double),
        R(1380, 100, 100, Nothing)}},
      // Only the presses are timed: a long hold between them does not matter.
      {"a pair with the first press held",
       {P(1000, 100, 100, Nothing), R(1450, 100, 100, Click), P(1460, 100, 100, Double),
        R(3000, 100, 100, Nothing)}},
      {"a release whose press was never seen", {R(1000, 100, 100, Nothing)}},
      {"a second release",
       {P(1000, 100, 100, Nothing), R(1080, 100, 100, Click), R(1090, 100, 100, Nothing)}},
  };
  for (const Sequence& sequence : sequences) Expect(sequence);
}

TEST(ClickCounter, PairsPressesLessThanTheTimeApartOnAWrappingClock) {
  // The gap between presses is taken modulo 2^32. For example, 0x00000050 - 0xFFFFFF00 is 0x150,
  // which is 336 ms, so those presses pair; 0x200 - 0xFFFFFF00 is 0x300, which is 768 ms, so they
  // don't. A press stamped 10 ms earlier wraps to a huge gap.
  const Sequence sequences[] = {
      {"just in time",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1499, 100, 100, Double)}},
      {"just too late",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1500, 100, 100, Nothing),
        R(1550, 100, 100, Click)}},
      {"read together, 1.5 s apart",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(2500, 100, 100, Nothing),
        R(2550, 100, 100, Click)}},
      {"across the clock's wrap",
       {P(0xFFFFFF00u, 100, 100, Nothing), R(0xFFFFFF50u, 100, 100, Click),
        P(0x00000050u, 100, 100, Double)}},
      {"too late across the wrap",
       {P(0xFFFFFF00u, 100, 100, Nothing), R(0xFFFFFF50u, 100, 100, Click),
        P(0x00000200u, 100, 100, Nothing)}},
      // A second press stamped before the first is no pair, however close the stamps.
      {"stamped earlier",
       {P(1000, 100, 100, Nothing), R(1010, 100, 100, Click), P(990, 100, 100, Nothing)}},
      {"a longer time",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(2900, 100, 100, Double)},
       {3000, 5}},
  };
  for (const Sequence& sequence : sequences) Expect(sequence);
}

TEST(ClickCounter, PairsPressesOnlyWithinTheDistanceEachWay) {
  // Each axis is checked on its own against the distance. With a distance of 0, the press at 101
  // fails against the one at 100 but then pairs with the next press at 101.
  const Sequence sequences[] = {
      {"5 px right and up",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1200, 105, 95, Double)}},
      {"5 px left and down",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1200, 95, 105, Double)}},
      {"6 px right",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1200, 106, 100, Nothing),
        R(1250, 106, 100, Click)}},
      {"6 px up",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1200, 100, 94, Nothing)}},
      {"a 20 px stroke between the clicks",
       {P(1000, 500, 400, Nothing), R(1050, 500, 400, Click), P(1300, 500, 420, Nothing),
        R(1350, 500, 420, Click)}},
      // Where the first press was counts, not where its release was.
      {"released away, pressed again at the same place",
       {P(1000, 100, 100, Nothing), R(1050, 130, 100, Click), P(1200, 100, 100, Double)}},
      {"no distance at all allowed",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1100, 101, 100, Nothing),
        R(1150, 101, 100, Click), P(1200, 101, 100, Double)},
       {500, 0}},
  };
  for (const Sequence& sequence : sequences) Expect(sequence);
}

TEST(ClickCounter, StartsAfreshAfterAPairOrAPressThatCameTooLate) {
  const Sequence sequences[] = {
      {"three quick presses",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1100, 100, 100, Double),
        R(1150, 100, 100, Nothing), P(1200, 100, 100, Nothing), R(1250, 100, 100, Click)}},
      {"four quick presses",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1100, 100, 100, Double),
        R(1150, 100, 100, Nothing), P(1200, 100, 100, Nothing), R(1250, 100, 100, Click),
        P(1300, 100, 100, Double), R(1350, 100, 100, Nothing)}},
      // The late press is the first of the next pair.
      {"slow then quick",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(2000, 100, 100, Nothing),
        R(2050, 100, 100, Click), P(2200, 100, 100, Double)}},
      {"far then near the second",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), P(1100, 200, 100, Nothing),
        R(1150, 200, 100, Click), P(1200, 200, 100, Double)}},
  };
  for (const Sequence& sequence : sequences) Expect(sequence);
}

TEST(ClickCounter, OtherButtonsMeanNothingAndLeaveTheCountAlone) {
  const Sequence sequences[] = {
      {"other button alone", {OtherP(1000), OtherR(1050), OtherP(1100), OtherR(1150)}},
      {"other button between a pair",
       {P(1000, 100, 100, Nothing), R(1050, 100, 100, Click), OtherP(1100), OtherR(1150),
        P(1200, 100, 100, Double), R(1250, 100, 100, Nothing)}},
      {"other button released while the left is held",
       {P(1000, 100, 100, Nothing), OtherP(1010), OtherR(1020), R(1050, 100, 100, Click)}},
  };
  for (const Sequence& sequence : sequences) Expect(sequence);
}

TEST(ClickCounter, ForgettingPressesBreaksAPairButNotAHeldClick) {
  ClickCounter counter;
  EXPECT_EQ(counter.Press({MouseButton::Left, 1000, 100, 100}), Nothing);
  // Forgetting after the press still lets the release count as a Click, but the next press no
  // longer pairs with the forgotten one; it starts a new pair instead.
  counter.ForgetPresses();
  EXPECT_EQ(counter.Release({MouseButton::Left, 1050, 100, 100}), Click);
  EXPECT_EQ(counter.Press({MouseButton::Left, 1100, 100, 100}), Nothing);
  EXPECT_EQ(counter.Release({MouseButton::Left, 1150, 100, 100}), Click);
  EXPECT_EQ(counter.Press({MouseButton::Left, 1200, 100, 100}), Double);
}

}  // namespace
}  // namespace quenvale::app
