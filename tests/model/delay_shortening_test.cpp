// The fuzzer's cut of long delay counts: the type stays, the count becomes exactly the limit, and
// counts that are short already are left alone.
#include "tests/model/delay_shortening.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quenvale::model {
namespace {

// One case for ShortenedDelay: the starting k with its type, the step limit, and the exact variant
// expected back, type included, or nothing when k should stay.
struct CutExample {
  const char* name;
  TaggedNumber k;
  std::int64_t maxSteps;
  std::optional<TaggedNumber> cut;  // nothing: k stays
};

// Lets gtest name a failing case by its name rather than print the struct's bytes.
void PrintTo(const CutExample& example, std::ostream* out) {
  *out << example.name;
}

class DelayCut : public ::testing::TestWithParam<CutExample> {};

// Besides the returned value and its type, the cut is put back into a model and must count exactly
// maxSteps steps: Integer 1000000 with a limit of 8 becomes 7, and a count from 0 to 7 takes 8
// steps.
TEST_P(DelayCut, KeepsTheTypeAndCountsExactlyTheLimit) {
  const CutExample& example = GetParam();
  ReferenceModel model;
  model.k = example.k;
  const std::optional<TaggedNumber> cut = ShortenedDelay(model, example.maxSteps);
  ASSERT_EQ(cut.has_value(), example.cut.has_value());
  if (!cut) return;
  EXPECT_EQ(cut->index(), example.k.index());
  EXPECT_EQ(*cut, *example.cut);
  model.k = *cut;
  EXPECT_EQ(model.CountingSteps(), example.maxSteps);
}

constexpr float kNeverEnds = 16777216.0f;  // a Single count from here on would not end

// The edges: 7 counts 0 to 7, eight steps, and stays, while 8 is cut to 7; a Single of 7.9 also
// takes eight steps and stays; negative values count nothing and an empty k counts once, so
// neither is cut, even at a limit of 1, where 1 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, DelayCut,
    ::testing::Values(CutExample{"StartsMillion", std::int32_t{1000000}, 8, std::int32_t{7}},
                      CutExample{"HoldModesTenThousand", std::int16_t{10000}, 8, std::int16_t{7}},
                      CutExample{"OneStepOver", std::int16_t{8}, 8, std::int16_t{7}},
                      CutExample{"ExactlyTheLimit", std::int16_t{7}, 8, std::nullopt},
                      CutExample{"PointerAtTheFarCorner", 13324.76f, 8, 7.0f},
                      CutExample{"SingleJustUnder", 7.9f, 8, std::nullopt},
                      CutExample{"SingleOneStepOver", 8.0f, 8, 7.0f},
                      CutExample{"SingleThatWouldNeverEnd", kNeverEnds, 8, 7.0f},
                      CutExample{"NegativeCountsNothing", -60.0f, 8, std::nullopt},
                      CutExample{"NegativeLong", std::int32_t{-1000000}, 8, std::nullopt},
                      CutExample{"EmptyCountsOnce", std::monostate{}, 8, std::nullopt},
                      CutExample{"DownToOneStep", std::int16_t{1}, 1, std::int16_t{0}},
                      CutExample{"EmptyAtOneStep", std::monostate{}, 1, std::nullopt}));

}  // namespace
}  // namespace quenvale::model
