// One generated program run, checked against the reference model from the first event of the fill
// to its last pass: what the random lockstep test and the fuzzer both run.
#pragma once

#include <string>

#include "tests/model/lockstep_runner.h"
#include "tests/model/sequence_generator.h"

namespace quenvale::model {

struct SequenceOutcome {
  std::string failure;  // empty when window and model agreed throughout
  LockstepCounts counts;
};

SequenceOutcome CheckSequence(Choices& choices, const SequenceSettings& settings,
                              ExpensiveBudget& budget);

}  // namespace quenvale::model
