// One generated program run against the reference model.
#include "tests/model/sequence_check.h"

namespace quenvale::model {

SequenceOutcome CheckSequence(Choices& choices, const SequenceSettings& settings,
                              ExpensiveBudget& budget) {
  SequenceGenerator generator(choices, settings, budget);
  LockstepRunner runner;
  const int plannedPasses = generator.PlannedPasses();

  // Each run is generated against a copy of the model as it will stand when the run begins.
  ReferenceModel preview = runner.model();
  const FillScript fill = generator.Fill(preview);
  EventRun firstRun;
  if (!preview.over) {
    preview.SetStartState();
    preview.Pass();
    firstRun = generator.Run(preview, plannedPasses == 1);
  }
  runner.Begin(fill, firstRun);

  for (int pass = 2; pass <= plannedPasses && !runner.over() && !runner.failed() && !choices.dry();
       ++pass) {
    preview = runner.model();
    preview.Pass();
    runner.Pass(generator.Run(preview, pass == plannedPasses));
  }
  return {runner.failure(), runner.counts()};
}

}  // namespace quenvale::model
