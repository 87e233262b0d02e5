// The reference model itself, held to the window's behaviour in chosen situations (commands at
// given frames, pointer positions, hold mode, counts), so that the lockstep tests compare the
// window with something known to be right.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/model/reference_model.h"

namespace quenvale::model {
namespace {

ReferenceModel Started() {
  ReferenceModel model;
  model.ShowFirstFrame();
  model.SetStartState();
  return model;
}

std::vector<int> FramesOfPasses(ReferenceModel& model, int passes) {
  std::vector<int> frames;
  for (int i = 0; i < passes; ++i) {
    model.Pass();
    frames.push_back(model.shownFrame);
  }
  return frames;
}

// At least one pass, then on until `frame` is on screen.
void RunTo(ReferenceModel& model, int frame) {
  int passes = 0;
  do {
    model.Pass();
  } while (model.shownFrame != frame && ++passes < 48);
  ASSERT_EQ(model.shownFrame, frame);
}

TEST(ReferenceModel, StartsAtFrameOneAndWrapsAfterTwentyThree) {
  ReferenceModel model = Started();
  EXPECT_EQ(model.shownFrame, 0);
  std::vector<int> expected;
  for (int i = 1; i <= 23; ++i) expected.push_back(i);
  expected.push_back(0);
  EXPECT_EQ(FramesOfPasses(model, 24), expected);
  EXPECT_EQ(model.framesShown, 25);
  EXPECT_EQ(model.l, std::int16_t{0});
  EXPECT_FALSE(model.m.has_value());
  EXPECT_FALSE(model.mm.has_value());
}

struct KeyExample {
  const char* name;
  std::vector<char> before;  // keys given and applied, one pass each, before reaching the frame
  int atFrame;
  std::vector<char> keys;  // delivered together in one event run
  std::vector<int> frames;
};

class KeyExamples : public ::testing::TestWithParam<KeyExample> {};

TEST_P(KeyExamples, ShowTheExpectedFrames) {
  const KeyExample& example = GetParam();
  ReferenceModel model = Started();
  for (char key : example.before) {
    model.KeyPress(key);
    model.Pass();
  }
  RunTo(model, example.atFrame);
  for (char key : example.keys) EXPECT_EQ(model.KeyPress(key), Outcome::GoesOn);
  EXPECT_EQ(FramesOfPasses(model, static_cast<int>(example.frames.size())), example.frames)
      << example.name;
}

void PrintTo(const KeyExample& example, std::ostream* out) {
  *out << example.name;
}

INSTANTIATE_TEST_SUITE_P(
    Situations, KeyExamples,
    ::testing::Values(KeyExample{"MinusWhileRunningForward", {}, 5, {'-'}, {3, 2, 1, 0, 23}},
                      KeyExample{"PlusWhileRunningBackward", {'-'}, 22, {'+'}, {0, 1, 2}},
                      KeyExample{"SlashAsTheFirstCommand", {}, 7, {'/'}, {6, 6, 6}},
                      KeyExample{"SlashAfterPlusOnlyStops", {'+'}, 9, {'/'}, {9, 9}},
                      KeyExample{"StarAfterAStepSteps", {'/'}, 23, {'*'}, {0, 0}},
                      KeyExample{"MinusThenPlusInOneRun", {}, 4, {'-', '+'}, {6, 7}},
                      KeyExample{"SlashTwiceInOneRunStepsOnce", {}, 4, {'/', '/'}, {3, 3}},
                      KeyExample{"ALetterLeavesAPendingCommand", {}, 4, {'-', 'a'}, {2, 1}},
                      KeyExample{"RunBackwardAtFrameZero", {}, 0, {'-'}, {22}},
                      KeyExample{"RunForwardAtFrame23", {}, 23, {'+'}, {1}}));

TEST(ReferenceModel, AfterAStepCommandTheNextStepsMove) {
  ReferenceModel model = Started();
  model.KeyPress('+');
  model.Pass();
  model.KeyPress('/');
  model.Pass();
  EXPECT_EQ(model.n, std::int16_t{0});
  EXPECT_EQ(model.m, std::int16_t{0});
  EXPECT_EQ(model.mm, std::int16_t{0});
  const int stoppedAt = model.shownFrame;
  model.KeyPress('/');
  model.Pass();
  EXPECT_EQ(model.shownFrame, (stoppedAt + 23) % 24);
}

struct SpeedExample {
  const char* name;
  float x, y;
  float k;
};

void PrintTo(const SpeedExample& example, std::ostream* out) {
  *out << example.name;
}

class SpeedExamples : public ::testing::TestWithParam<SpeedExample> {};

TEST_P(SpeedExamples, KeepTheExactProductRoundedOnce) {
  const SpeedExample& example = GetParam();
  ReferenceModel model = Started();
  ASSERT_EQ(model.MouseMove(example.x, example.y), Outcome::GoesOn);
  ASSERT_TRUE(std::holds_alternative<float>(model.k));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(model.k)),
            std::bit_cast<std::uint32_t>(example.k));
}

INSTANTIATE_TEST_SUITE_P(
    Situations, SpeedExamples,
    ::testing::Values(SpeedExample{"OneUnitIn", 1.0f, 1.0f, 30.0f},
                      SpeedExample{"RoundedOnlyOnce", 0.01f, 10.0f, 3.0f},
                      SpeedExample{"BottomRightCorner", 14.882802f, 29.84375f, 13324.7587890625f},
                      SpeedExample{"LeftEdge", 0.0f, 12.5f, 0.0f},
                      SpeedExample{"LeftEdgeNegativeZero", -0.0f, 12.5f, -0.0f},
                      SpeedExample{"LeftOfTheArea", -1.0f, 2.0f, -60.0f}));

TEST(ReferenceModel, SpeedProductBeyondSingleRaisesAndLeavesKAlone) {
  ReferenceModel model = Started();
  EXPECT_EQ(model.MouseMove(1e20f, 1e20f), Outcome::OverflowError);
  EXPECT_TRUE(model.over);
  EXPECT_EQ(model.k, TaggedNumber{std::int32_t{1000000}});

  // 30 × 2^123 = 1.875 × 2^127 still fits; 30 × 2^124 does not.
  ReferenceModel below = Started();
  EXPECT_EQ(below.MouseMove(0x1p123f, 1.0f), Outcome::GoesOn);
  EXPECT_EQ(below.k, TaggedNumber{0x1.ep127f});
  ReferenceModel beyond = Started();
  EXPECT_EQ(beyond.MouseMove(0x1p124f, -1.0f), Outcome::OverflowError);
}

TEST(ReferenceModel, HoldModeStepsByTheDirectionOfY) {
  ReferenceModel model = Started();
  model.Pass();
  model.Click();
  EXPECT_EQ(model.nm, std::int16_t{1});
  EXPECT_EQ(model.n1, std::int16_t{1});
  EXPECT_FALSE(model.m1.has_value());
  EXPECT_FALSE(model.mm1.has_value());

  model.MouseMove(3.0f, 0.0f);  // first movement: Y against the empty yyy, which counts as 0
  EXPECT_EQ(model.n, std::int16_t{2});
  EXPECT_EQ(model.k, TaggedNumber{std::int16_t{10000}});
  model.MouseMove(9.0f, 0.0f);  // sideways
  EXPECT_EQ(model.n, std::int16_t{2});
  model.MouseMove(9.0f, -0.5f);  // up
  EXPECT_EQ(model.n, std::int16_t{-2});
  EXPECT_EQ(model.yyy, -0.5f);
}

TEST(ReferenceModel, TwoClicksInOneRunPutEverythingBack) {
  ReferenceModel model = Started();
  model.KeyPress('-');
  model.Click();
  model.Click();
  EXPECT_EQ(model.nm, std::int16_t{0});
  EXPECT_EQ(model.n, std::int16_t{-1});
  EXPECT_EQ(model.n1, std::int16_t{-1});
}

TEST(ReferenceModel, AClickDuringTheFillThenOneAfterTheStartLeavesItStanding) {
  ReferenceModel model;
  model.ShowFirstFrame();
  model.Click();  // during the fill: saves the still empty n, mm and m
  model.SetStartState();
  model.Pass();
  model.Click();
  EXPECT_FALSE(model.n.has_value());
  EXPECT_FALSE(model.m.has_value());
  EXPECT_FALSE(model.mm.has_value());
  EXPECT_EQ(FramesOfPasses(model, 3), (std::vector<int>{1, 1, 1}));
  model.KeyPress('*');
  EXPECT_EQ(FramesOfPasses(model, 1), std::vector<int>{2});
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
