// The frame delay's count: time per counting step of the tagged counted loop for each type the
// delay count takes, beside a plain volatile int loop of the same length, and whether that time
// stays the same from a short count to a long one.
#pragma once

#include <string>
#include <vector>

#include "window/tagged_value.h"

namespace quenvale::bench {

struct CountCase {
  std::string typeName;   // "32-bit", "16-bit", "single"
  Tagged k;               // the end of the count, as FrameDelay gets it
  std::string kText;      // k as written in the table
  long steps;             // counting steps the loop makes: floor(k) + 1
  std::string benchmark;  // the tagged count
  std::string plainLoop;  // the volatile int loop of the same length
};

// A short and a long count of one type, timed in turn within every repetition so that both meet
// the same load; the benchmark reports the time per step of each, and their ratio, as counters.
struct LinearityCase {
  std::string typeName;
  std::string shortText;  // k of the short count
  std::string longText;   // k of the long count
  std::string benchmark;
  static constexpr const char* kShortStep = "short step";  // seconds
  static constexpr const char* kLongStep = "long step";    // seconds
  static constexpr const char* kRatio = "long over short";
};

struct CountBenchmarks {
  std::vector<CountCase> counts;
  std::vector<LinearityCase> linearity;
};

// Registers every count with its plain loop (one plain loop per length) and the linearity checks.
CountBenchmarks RegisterCountBenchmarks();

}  // namespace quenvale::bench
