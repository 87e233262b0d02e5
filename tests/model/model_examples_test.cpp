// The reference model itself, held to the window's behaviour in the worked situations that the
// window's own tests run too (passes, commands over several passes, clicks, pointer movements),
// and in its counts, so that the lockstep tests compare the window with something known to be
// right.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <stdexcept>
#include <variant>
#include <vector>

#include "tests/model/reference_model.h"
#include "tests/support/click_situations.h"
#include "tests/support/pass_situations.h"
#include "tests/support/play_situations.h"
#include "tests/support/pointer_situations.h"

namespace quenvale::model {
namespace {

using testing::ClickSituation;
using testing::HoldStepSituation;
using testing::NameOfSituation;
using testing::OverflowSituation;
using testing::PassSituation;
using testing::PlaySituation;
using testing::SpeedSituation;

ReferenceModel Started() {
  ReferenceModel model;
  model.ShowFirstFrame();
  model.SetStartState();
  return model;
}

// The fake platform's event, as the model takes it. The tables never activate the window a second
// time: the model has no such event.
Outcome ApplyTo(ReferenceModel& model, const testing::InputEvent& event) {
  struct Visitor {
    ReferenceModel& model;
    Outcome operator()(const testing::KeyPressEvent& e) { return model.KeyPress(e.code); }
    Outcome operator()(const testing::ClickEvent&) { return model.Click(); }
    Outcome operator()(const testing::DblClickEvent&) { return model.DblClick(); }
    Outcome operator()(const testing::MouseMoveEvent& e) { return model.MouseMove(e.x, e.y); }
    Outcome operator()(const testing::ActivateEvent&) {
      throw std::logic_error("the model has no second activation");
    }
  };
  return std::visit(Visitor{model}, event);
}

std::uint32_t BitsOf(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

class ModelPass : public ::testing::TestWithParam<PassSituation> {};

TEST_P(ModelPass, ShowsTheFrameAndLeavesTheCommandAndFlags) {
  const PassSituation& s = GetParam();
  ReferenceModel model = Started();
  model.l = s.l;
  model.n = s.before.n;
  model.m = s.before.m;
  model.mm = s.before.mm;
  model.Pass();
  EXPECT_EQ(model.shownFrame, s.shown);
  EXPECT_EQ(model.l, Whole16(s.shown));
  EXPECT_EQ((testing::CommandAndFlags{model.n, model.m, model.mm}), s.after);
}

INSTANTIATE_TEST_SUITE_P(Situations, ModelPass, ::testing::ValuesIn(testing::PassSituations()),
                         NameOfSituation());

class ModelPlay : public ::testing::TestWithParam<PlaySituation> {};

// As the window plays it: the fill's input, the start, the first pass, then each later pass shows
// its frame before its event run.
TEST_P(ModelPlay, ShowsTheseFrames) {
  const PlaySituation& s = GetParam();
  ReferenceModel model;
  model.ShowFirstFrame();
  for (const testing::InputEvent& event : s.duringFill) {
    ASSERT_EQ(ApplyTo(model, event), Outcome::GoesOn);
  }
  model.SetStartState();
  model.Pass();
  ASSERT_EQ(model.shownFrame, 1);
  std::vector<int> shown;
  for (const std::vector<testing::InputEvent>& run : s.inputPerPass) {
    model.Pass();
    shown.push_back(model.shownFrame);
    for (const testing::InputEvent& event : run) ASSERT_EQ(ApplyTo(model, event), Outcome::GoesOn);
  }
  EXPECT_EQ(shown, s.shown);
  if (s.atEnd) {
    EXPECT_EQ((testing::CommandAndFlags{model.n, model.m, model.mm}), *s.atEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(Situations, ModelPlay, ::testing::ValuesIn(testing::PlaySituations()),
                         NameOfSituation());

class ModelClick : public ::testing::TestWithParam<ClickSituation> {};

TEST_P(ModelClick, SavesTogglesAndRestores) {
  const ClickSituation& s = GetParam();
  ReferenceModel model = Started();
  model.n = s.before.n;
  model.m = s.before.m;
  model.mm = s.before.mm;
  model.n1 = s.before.n1;
  model.m1 = s.before.m1;
  model.mm1 = s.before.mm1;
  model.nm = s.before.nm;
  for (int click = 0; click < s.clicks; ++click) EXPECT_EQ(model.Click(), Outcome::GoesOn);
  EXPECT_EQ((testing::ClickVariables{model.n, model.m, model.mm, model.n1, model.m1, model.mm1,
                                     model.nm}),
            s.after);
}

INSTANTIATE_TEST_SUITE_P(Situations, ModelClick, ::testing::ValuesIn(testing::ClickSituations()),
                         NameOfSituation());

class ModelSpeed : public ::testing::TestWithParam<SpeedSituation> {};

TEST_P(ModelSpeed, KeepsTheExactProductRoundedOnce) {
  const SpeedSituation& s = GetParam();
  ReferenceModel model = Started();
  ASSERT_EQ(model.MouseMove(s.x, s.y), Outcome::GoesOn);
  ASSERT_TRUE(std::holds_alternative<float>(model.k));
  EXPECT_EQ(BitsOf(std::get<float>(model.k)), BitsOf(s.k));
}

INSTANTIATE_TEST_SUITE_P(Situations, ModelSpeed, ::testing::ValuesIn(testing::SpeedSituations()),
                         NameOfSituation());

class ModelOverflow : public ::testing::TestWithParam<OverflowSituation> {};

TEST_P(ModelOverflow, RaisesAndLeavesKAlone) {
  ReferenceModel model = Started();
  EXPECT_EQ(model.MouseMove(GetParam().x, GetParam().y), Outcome::OverflowError);
  EXPECT_TRUE(model.over);
  EXPECT_EQ(model.k, TaggedNumber{std::int32_t{1000000}});
}

INSTANTIATE_TEST_SUITE_P(Situations, ModelOverflow,
                         ::testing::ValuesIn(testing::OverflowSituations()), NameOfSituation());

class ModelHoldStep : public ::testing::TestWithParam<HoldStepSituation> {};

TEST_P(ModelHoldStep, StepsByTheDirectionOfY) {
  const HoldStepSituation& s = GetParam();
  ReferenceModel model = Started();
  model.nm = 1;
  model.yyy = s.lastY;
  ASSERT_EQ(model.MouseMove(5.0f, s.y), Outcome::GoesOn);
  EXPECT_EQ(model.n, Whole16(s.command));
  EXPECT_EQ(model.k, TaggedNumber{std::int16_t{10000}});
  ASSERT_TRUE(model.yyy.has_value());
  EXPECT_EQ(BitsOf(*model.yyy), BitsOf(s.y));
}

INSTANTIATE_TEST_SUITE_P(Situations, ModelHoldStep,
                         ::testing::ValuesIn(testing::HoldStepSituations()), NameOfSituation());

// The model's own record of what was shown, which the lockstep runner holds the fake's record to.
TEST(ReferenceModel, StartsAtFrameOneAndWrapsAfterTwentyThree) {
  ReferenceModel model = Started();
  EXPECT_EQ(model.shownFrame, 0);
  std::vector<int> expected;
  for (int i = 1; i <= 23; ++i) expected.push_back(i);
  expected.push_back(0);
  std::vector<int> frames;
  for (int i = 0; i < 24; ++i) {
    model.Pass();
    frames.push_back(model.shownFrame);
  }
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(model.framesShown, 25);
  EXPECT_EQ(model.l, std::int16_t{0});
  EXPECT_FALSE(model.m.has_value());
  EXPECT_FALSE(model.mm.has_value());
}

TEST(ReferenceModel, CountsOneStepForEachWholeNumberUpToK) {
  const struct {
    TaggedNumber k;
    std::optional<std::int64_t> steps;
  } cases[] = {
      {std::int32_t{1000000}, 1000001},
      {std::int16_t{10000}, 10001},
      {0.0f, 1},
      {-0.0f, 1},
      {5.7f, 6},
      {0.4f, 1},
      {-3.0f, 0},
      {std::int16_t{-1}, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {16777215.0f, 16777216},
      // From 2^24 on the window counts on a Double counter, so these counts end too.
      {16777216.0f, 16777217},
      {16777218.0f, 16777219},
      {3e9f, 3000000001},
      {0x1p53f - 0x1p29f, 9007198717870081},  // the largest Single below 2^53
      // There a Double counter stops advancing, and the count does not end.
      {0x1p53f, std::nullopt},
      {0x1.ep127f, std::nullopt},
  };
  for (const auto& c : cases) {
    ReferenceModel model;
    model.k = c.k;
    EXPECT_EQ(model.CountingSteps(), c.steps);
  }
}

}  // namespace
}  // namespace quenvale::model
