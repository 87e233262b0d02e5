// The frame delay's count: time per counting step of the tagged counted loop for each type the
// delay count takes, beside a plain volatile int loop of the same length, and whether that time
// stays the same from a short count to a long one.
#pragma once

#include <string>
#include <vector>

namespace quenvale::bench {

// One in-turn benchmark (bench/in_turn.h): a count beside its reference, per counting step.
struct CountPair {
  std::string figure;     // what is measured, for the table
  std::string reference;  // what it is set beside
  std::string benchmark;
  bool linearity;  // a short count of the same type as reference, rather than a plain loop
};

// Registers the tagged count at the values the delay count takes, each beside a volatile int loop
// of the same length, and k = 1,000,000 beside k = 10,000 for the types that hold both.
std::vector<CountPair> RegisterCountBenchmarks();

}  // namespace quenvale::bench
