// A figure and its reference timed in turn within every repetition of one benchmark, so that on a
// shared machine both meet the same load; the ratio of each repetition then hardly moves even
// when the machine's speed does.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace quenvale::bench {

// The counters that an in-turn benchmark reports.
inline constexpr const char* kFigureSeconds = "figure";        // per unit
inline constexpr const char* kReferenceSeconds = "reference";  // per unit
inline constexpr const char* kRatio = "ratio";                 // figure over reference

// One side of a turn: `body` does `units` units of work (counting steps, passes) per call.
template <typename Body>
struct TimedWork {
  Body body;
  double units;
  std::chrono::steady_clock::duration time{};

  void RunTimed() {
    const auto start = std::chrono::steady_clock::now();
    body();
    time += std::chrono::steady_clock::now() - start;
  }
  double SecondsPerUnit(benchmark::IterationCount turns) const {
    return std::chrono::duration<double>(time).count() / (static_cast<double>(turns) * units);
  }
};

// Each iteration of `state` is one turn of both; each goes first every other turn, so that
// neither always meets what the other left behind (caches, the window system's queue).
template <typename Figure, typename Reference>
void RunInTurn(benchmark::State& state, TimedWork<Figure> figure, TimedWork<Reference> reference) {
  bool figureFirst = true;
  for (auto _ : state) {
    if (figureFirst) {
      figure.RunTimed();
      reference.RunTimed();
    } else {
      reference.RunTimed();
      figure.RunTimed();
    }
    figureFirst = !figureFirst;
  }
  const double figureSeconds = figure.SecondsPerUnit(state.iterations());
  const double referenceSeconds = reference.SecondsPerUnit(state.iterations());
  state.counters[kFigureSeconds] = figureSeconds;
  state.counters[kReferenceSeconds] = referenceSeconds;
  state.counters[kRatio] = figureSeconds / referenceSeconds;
}

}  // namespace quenvale::bench
