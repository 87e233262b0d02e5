// Turns a stream of choices (a seeded random generator, or a fuzzer's bytes) into the event runs of
// one program run: the fill's 23, then one per pass of the frame loop.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "tests/model/reference_model.h"
#include "tests/model/script_event.h"

namespace quenvale::model {

class Choices {
 public:
  virtual ~Choices() = default;
  // A number from 0 to n - 1, for n of 1 or more. A source that has run dry gives 0.
  virtual std::uint32_t Below(std::uint32_t n) = 0;
  virtual bool dry() const = 0;
};

// std::mt19937_64 gives the same numbers on every platform, so a seed replays the same choices.
class RandomChoices final : public Choices {
 public:
  explicit RandomChoices(std::uint64_t seed) : engine_(seed) {}
  std::uint32_t Below(std::uint32_t n) override {
    return static_cast<std::uint32_t>(engine_() % n);
  }
  bool dry() const override { return false; }

 private:
  std::mt19937_64 engine_;
};

struct SequenceSettings {
  int maxPasses = 100;
  // The count in FrameDelay is real work: a run that would leave the next pass more counting steps
  // than this gets a cheap pointer movement at its end, unless the expensive budget pays for it.
  std::int64_t cheapSteps = 20000;
  std::int64_t maxExpensiveSteps = 2'500'000;
  // Esc and double-clicks in any event run, not only at the end of a sequence.
  bool endsAnywhere = false;
  // When set, every pass's delay count is cut to at most this many steps, in window and model
  // alike (see LockstepRunner): for the fuzzer, whose time belongs to the events.
  std::optional<std::int64_t> maxCountingSteps = std::nullopt;
};

// Counting steps that passes above the cheap limit may still spend; shared by many sequences.
struct ExpensiveBudget {
  std::int64_t steps = 0;
};

inline constexpr int kFillRuns = 23;
using EventRun = std::vector<ScriptEvent>;
using FillScript = std::array<EventRun, kFillRuns>;

class SequenceGenerator {
 public:
  SequenceGenerator(Choices& choices, const SequenceSettings& settings, ExpensiveBudget& budget)
      : choices_(choices), settings_(settings), budget_(budget) {}

  int PlannedPasses();
  // The fill's event runs. `preview` starts as the model before the first of them and follows
  // every event generated, so that later choices can depend on the state (e.g. hold mode).
  FillScript Fill(ReferenceModel& preview);
  // The event run of one pass, into `run` (emptied first; its buffer serves pass after pass).
  // `preview` is the model right after that pass showed its frame.
  void Run(ReferenceModel& preview, bool lastPass, EventRun& run);

 private:
  void Append(EventRun& run, ReferenceModel& preview, const ScriptEvent& event);
  void AppendEnding(EventRun& run, ReferenceModel& preview);
  void KeepNextCountAffordable(EventRun& run, ReferenceModel& preview);

  ScriptEvent AnyEvent(const ReferenceModel& preview);  // ends the program only if settings say so
  ScriptEvent EndingEvent();
  ScriptEvent Key();
  ScriptEvent Move();
  ScriptEvent CheapMove();
  ScriptEvent OverflowingMove();

  float Unit();  // [0, 1)
  float Between(float low, float high);
  float SignedPower(int lowExponent, int highExponent);
  float AnyFiniteBelow2To60();

  Choices& choices_;
  const SequenceSettings& settings_;
  ExpensiveBudget& budget_;
};

}  // namespace quenvale::model
