// One generated program run against the reference model.
#include "tests/model/sequence_check.h"

#include "tests/model/delay_shortening.h"

namespace quenvale::model {

SequenceOutcome CheckSequence(Choices& choices, const SequenceSettings& settings,
                              ExpensiveBudget& budget) {
  SequenceGenerator generator(choices, settings, budget);
  LockstepRunner runner(settings.maxCountingSteps);
  const int plannedPasses = generator.PlannedPasses();

  // Each run is generated against a copy of the model as it will stand when the run begins: after
  // the pass before it, and the delay count that the runner may cut there.
  ReferenceModel preview = runner.model();
  auto passBeforeRun = [&preview, &settings] {
    preview.Pass();
    if (!settings.maxCountingSteps) return;
    if (auto shorter = ShortenedDelay(preview, *settings.maxCountingSteps)) preview.k = *shorter;
  };
  const FillScript fill = generator.Fill(preview);
  EventRun run;  // one buffer for every pass's events
  if (!preview.over) {
    preview.SetStartState();
    passBeforeRun();
    generator.Run(preview, plannedPasses == 1, run);
  }
  runner.Begin(fill, run);

  for (int pass = 2; pass <= plannedPasses && !runner.over() && !runner.failed() && !choices.dry();
       ++pass) {
    preview = runner.model();
    passBeforeRun();
    generator.Run(preview, pass == plannedPasses, run);
    runner.Pass(run);
  }
  return {runner.failure(), runner.counts()};
}

}  // namespace quenvale::model
