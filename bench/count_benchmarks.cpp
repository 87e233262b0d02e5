// The count runs through the window's own CountedLoop, with FrameDelay's start and step.
#include "bench/count_benchmarks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "bench/in_turn.h"
#include "window/tagged_value.h"

namespace quenvale::bench {

namespace {

// Each side of a turn makes at least this many steps, so that reading the clock around it costs
// nothing beside them even for a count of one step.
constexpr long kStepsPerTurn = 1'000'000;

long StepsTo(double k) {
  return static_cast<long>(std::floor(k)) + 1;
}

void Count(const Tagged& k) {
  Tagged counter = CountedLoop(Tagged::Integer(0), k, Tagged::Integer(1), [] {});
  benchmark::DoNotOptimize(counter);
}

void PlainLoop(int last) {
  // volatile, so that every step is a real load, add and store, as in a naive delay loop.
  volatile int counter = 0;
  while (counter <= last) counter = counter + 1;
}

// A loop of `steps` steps, run often enough to fill one side of a turn.
template <typename Loop>
auto Repeated(long steps, Loop loop) {
  const long runs = std::max(1L, kStepsPerTurn / steps);
  auto body = [runs, loop] {
    for (long i = 0; i < runs; ++i) loop();
  };
  return TimedWork<decltype(body)>{body, static_cast<double>(runs * steps)};
}

template <typename Figure, typename Reference>
void RegisterPair(const CountPair& pair, Figure figure, Reference reference) {
  benchmark::RegisterBenchmark(pair.benchmark.c_str(), [=](benchmark::State& state) {
    RunInTurn(state, figure, reference);
  })->UseRealTime();
}

}  // namespace

std::vector<CountPair> RegisterCountBenchmarks() {
  std::vector<CountPair> pairs;
  // The values the delay count takes in use: the start state's 1000000 (32-bit), the hold-mode
  // step's 10000 (16-bit), pointer speeds (single, 0 to about 13325), and a few between.
  const auto beside = [&pairs](const std::string& type, Tagged k, double value,
                               const std::string& text) {
    const long steps = StepsTo(value);
    CountPair pair{.figure = "3 Count, " + type + " k = " + text + ", per step",
                   .reference = "volatile int loop",
                   .benchmark = "count " + type + " k=" + text,
                   .linearity = false};
    RegisterPair(pair, Repeated(steps, [k] { Count(k); }),
                 Repeated(steps, [last = static_cast<int>(steps - 1)] { PlainLoop(last); }));
    pairs.push_back(std::move(pair));
  };
  for (const std::int32_t k : {10'000, 100'000, 1'000'000}) {
    beside("32-bit", Tagged::Long(k), k, std::to_string(k));
  }
  for (const std::int16_t k : {100, 1'000, 10'000}) {
    beside("16-bit", Tagged::Integer(k), k, std::to_string(k));
  }
  // A fractional k counts to its whole part: 0.4 makes one step.
  const std::pair<float, const char*> singles[] = {{0.4f, "0.4"},
                                                   {100.0f, "100"},
                                                   {10'000.0f, "10000"},
                                                   {13'325.0f, "13325"},
                                                   {1'000'000.0f, "1000000"}};
  for (const auto& [k, text] : singles) beside("single", Tagged::Single(k), k, text);

  // Linear in k: a step of a long count costs what a step of a short one does.
  const auto linear = [&pairs](const std::string& type, Tagged shortK, Tagged longK) {
    CountPair pair{.figure = "3 Count linear in k, " + type + ", per step at k = 1000000",
                   .reference = "per step at k = 10000",
                   .benchmark = "count linearity " + type,
                   .linearity = true};
    RegisterPair(pair, Repeated(StepsTo(1'000'000), [longK] { Count(longK); }),
                 Repeated(StepsTo(10'000), [shortK] { Count(shortK); }));
    pairs.push_back(std::move(pair));
  };
  linear("32-bit", Tagged::Long(10'000), Tagged::Long(1'000'000));
  linear("single", Tagged::Single(10'000), Tagged::Single(1'000'000));
  return pairs;
}

}  // namespace quenvale::bench
