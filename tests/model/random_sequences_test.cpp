// Random program runs, each checked against the reference model after every event and every pass.
// QUENVALE_MODEL_SEED=<number> replays another seed; a failure prints the one it ran with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "tests/model/sequence_check.h"

namespace quenvale::model {
namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr int kShards = 4;  // run in parallel by ctest
constexpr long kPassesPerShard = 25000;

std::uint64_t BaseSeed() {
  if (const char* text = std::getenv("QUENVALE_MODEL_SEED")) return std::strtoull(text, nullptr, 0);
  return kDefaultSeed;
}

// splitmix64 of the seed and the sequence's place: neighbouring sequences get unrelated choices.
std::uint64_t SequenceSeed(std::uint64_t base, int shard, int sequence) {
  std::uint64_t z = base + 0x9e3779b97f4a7c15ull * ((static_cast<std::uint64_t>(shard) << 32) +
                                                    static_cast<std::uint64_t>(sequence) + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

void Add(LockstepCounts& total, const LockstepCounts& more) {
  total.passes += more.passes;
  total.events += more.events;
  total.fillEvents += more.fillEvents;
  total.holdPasses += more.holdPasses;
  total.programEnds += more.programEnds;
  total.overflowErrors += more.overflowErrors;
  total.endsDuringFill += more.endsDuringFill;
}

class RandomSequences : public ::testing::TestWithParam<int> {};

TEST_P(RandomSequences, WindowAgreesWithTheModelAfterEveryEventAndPass) {
  const std::uint64_t seed = BaseSeed();
  const int shard = GetParam();
  const SequenceSettings settings{.maxPasses = 2400};
  // Enough for a handful of passes at the start's delay count, or a few far-off pointer positions.
  ExpensiveBudget budget{.steps = 12'000'000};

  LockstepCounts total;
  int sequences = 0;
  while (total.passes < kPassesPerShard) {
    RandomChoices choices(SequenceSeed(seed, shard, sequences));
    const SequenceOutcome outcome = CheckSequence(choices, settings, budget);
    Add(total, outcome.counts);
    ASSERT_TRUE(outcome.failure.empty())
        << "seed " << seed << ", shard " << shard << ", sequence " << sequences << ":\n"
        << outcome.failure << "Replay: QUENVALE_MODEL_SEED=" << seed
        << " model_tests --gtest_filter='*RandomSequences*/" << shard << "'";
    ++sequences;
  }

  std::cout << "seed " << seed << ", shard " << shard << ": " << sequences << " sequences, "
            << total.passes << " passes (" << total.holdPasses << " in hold mode), " << total.events
            << " events (" << total.fillEvents << " during the fill), " << total.programEnds
            << " ends by Esc or double-click (" << total.endsDuringFill << " during the fill), "
            << total.overflowErrors << " overflow errors\n";
  // Agreement proves little unless every kind of situation came up.
  EXPECT_GT(total.fillEvents, 0);
  EXPECT_GT(total.holdPasses, 0);
  EXPECT_GT(total.programEnds, 0);
  EXPECT_GT(total.endsDuringFill, 0);
  EXPECT_GT(total.overflowErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSequences, ::testing::Range(0, kShards));

}  // namespace
}  // namespace quenvale::model
