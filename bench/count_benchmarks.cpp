// The count runs through the window's own CountedLoop, with FrameDelay's start and step.
#include "bench/count_benchmarks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <set>
#include <utility>

namespace quenvale::bench {

namespace {

long StepsTo(double k) {
  return static_cast<long>(std::floor(k)) + 1;
}

void Count(const Tagged& k) {
  Tagged counter = CountedLoop(Tagged::Integer(0), k, Tagged::Integer(1), [] {});
  benchmark::DoNotOptimize(counter);
}

// The values the delay count takes in use (the start state, the hold-mode step, pointer speeds),
// and the ends of the ranges that the linearity check compares.
std::vector<CountCase> CountCases() {
  std::vector<CountCase> cases;
  const auto add = [&cases](std::string typeName, Tagged k, double value, std::string kText) {
    const long steps = StepsTo(value);
    const std::string label = typeName + " k=" + kText;
    cases.push_back({typeName, k, std::move(kText), steps, "count " + label,
                     "volatile int loop of " + std::to_string(steps)});
  };
  for (const std::int32_t k : {10'000, 100'000, 1'000'000}) {
    add("32-bit", Tagged::Long(k), k, std::to_string(k));
  }
  for (const std::int16_t k : {100, 1'000, 10'000}) {
    add("16-bit", Tagged::Integer(k), k, std::to_string(k));
  }
  // A fractional k counts to its whole part: 0.4 makes one step.
  const std::pair<float, const char*> singles[] = {{0.4f, "0.4"},
                                                   {100.0f, "100"},
                                                   {10'000.0f, "10000"},
                                                   {13'325.0f, "13325"},
                                                   {1'000'000.0f, "1000000"}};
  for (const auto& [k, text] : singles) add("single", Tagged::Single(k), k, text);
  return cases;
}

void RegisterCount(const CountCase& c, std::set<long>& plainLengths) {
  benchmark::RegisterBenchmark(c.benchmark.c_str(), [k = c.k](benchmark::State& state) {
    for (auto _ : state) Count(k);
  })->UseRealTime();

  if (!plainLengths.insert(c.steps).second) return;
  benchmark::RegisterBenchmark(c.plainLoop.c_str(), [last = int(c.steps - 1)](
                                                        benchmark::State& state) {
    for (auto _ : state) {
      // volatile, so that every step is a real load, add and store, as in a naive delay loop.
      volatile int counter = 0;
      while (counter <= last) counter = counter + 1;
    }
  })->UseRealTime();
}

// k = 10,000 against k = 1,000,000, for each type that holds both.
void RegisterLinearity(const LinearityCase& c, Tagged shortK, double shortValue, Tagged longK,
                       double longValue) {
  const long shortSteps = StepsTo(shortValue), longSteps = StepsTo(longValue);
  // Enough short counts to take about as long as one long count.
  const long shortRuns = longSteps / shortSteps;
  benchmark::RegisterBenchmark(c.benchmark.c_str(), [=](benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration shortTime{}, longTime{};
    bool shortFirst = true;
    for (auto _ : state) {
      // Each goes first every other time, so neither always meets a cache the other warmed.
      const auto shortCounts = [&] {
        const Clock::time_point start = Clock::now();
        for (long i = 0; i < shortRuns; ++i) Count(shortK);
        shortTime += Clock::now() - start;
      };
      const auto longCount = [&] {
        const Clock::time_point start = Clock::now();
        Count(longK);
        longTime += Clock::now() - start;
      };
      if (shortFirst) {
        shortCounts();
        longCount();
      } else {
        longCount();
        shortCounts();
      }
      shortFirst = !shortFirst;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double shortStep = std::chrono::duration<double>(shortTime).count() /
                             (iterations * static_cast<double>(shortRuns * shortSteps));
    const double longStep = std::chrono::duration<double>(longTime).count() /
                            (iterations * static_cast<double>(longSteps));
    state.counters[LinearityCase::kShortStep] = shortStep;
    state.counters[LinearityCase::kLongStep] = longStep;
    state.counters[LinearityCase::kRatio] = longStep / shortStep;
  })->UseRealTime();
}

}  // namespace

CountBenchmarks RegisterCountBenchmarks() {
  CountBenchmarks registered{.counts = CountCases(), .linearity = {}};
  std::set<long> plainLengths;
  for (const CountCase& c : registered.counts) RegisterCount(c, plainLengths);

  const auto addLinearity = [&registered](std::string typeName, Tagged shortK, double shortValue,
                                          Tagged longK, double longValue) {
    LinearityCase c{.typeName = typeName,
                    .shortText = std::to_string(static_cast<long>(shortValue)),
                    .longText = std::to_string(static_cast<long>(longValue)),
                    .benchmark = "count linearity " + typeName};
    RegisterLinearity(c, shortK, shortValue, longK, longValue);
    registered.linearity.push_back(std::move(c));
  };
  addLinearity("32-bit", Tagged::Long(10'000), 10'000, Tagged::Long(1'000'000), 1'000'000);
  addLinearity("single", Tagged::Single(10'000), 10'000, Tagged::Single(1'000'000), 1'000'000);
  return registered;
}

}  // namespace quenvale::bench
