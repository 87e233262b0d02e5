// Runs the real animation window on the scripted fake platform side by side with the reference
// model, and compares the two after every delivered event and after every pass.
#pragma once

#include <string>
#include <vector>

#include "tests/model/reference_model.h"
#include "tests/model/sequence_generator.h"
#include "tests/support/fake_window_services.h"
#include "window/animation_window.h"

namespace quenvale::model {

struct LockstepCounts {
  long passes = 0;
  long events = 0;      // events delivered and checked
  long fillEvents = 0;  // of them, delivered while the frame list filled
  long holdPasses = 0;  // passes that began in hold mode
  int programEnds = 0;  // by Esc or a double-click
  int overflowErrors = 0;
  int endsDuringFill = 0;
};

// The runner stands between the fake platform and the window: the fake delivers each event to the
// runner, which applies it to the model, forwards it to the window and compares.
class LockstepRunner final : private WindowEvents {
 public:
  LockstepRunner();
  LockstepRunner(const LockstepRunner&) = delete;
  LockstepRunner& operator=(const LockstepRunner&) = delete;

  // Activate: the fill with these event runs, the start state, the first pass and its event run.
  void Begin(const FillScript& fill, const EventRun& firstRun);
  // One more pass of the frame loop, with these events in its event run.
  void Pass(const EventRun& run);

  bool over() const { return model_.over; }  // both agree that the program has ended
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  const ReferenceModel& model() const { return model_; }
  const LockstepCounts& counts() const { return counts_; }
  // The window itself, for tests that make it stray from the model on purpose.
  TorvanBrisel& window() { return window_; }

 private:
  template <typename Step>
  void Drive(Step&& step);
  void ConfirmEnd(bool programEnded);

  void Activate() override;
  void Picture1_Click() override;
  void Picture1_DblClick() override;
  void Picture1_KeyPress(const std::int16_t& KeyAscii) override;
  void Picture1_MouseMove(std::int16_t Button, std::int16_t Shift, const float& X,
                          const float& Y) override;
  void Deliver(const ScriptEvent& event);
  void Forward(const ScriptEvent& event);

  // Brings the model to the event run the fake is in: the start state after the fill, and the
  // pass that precedes every later event run.
  void CatchUpModel(int eventRun);
  // Every difference between window and model, and every broken invariant; empty when none.
  std::string Differences() const;
  // Each finished event run must have delivered every event that the script gave it.
  std::string UndeliveredEvents(int lastRun);
  std::string Report(const std::string& what) const;

  testing::FakeWindowServices fake_;
  TorvanBrisel window_;
  ReferenceModel model_;
  int modelRuns_ = 0;               // event runs the model has been brought to
  std::vector<EventRun> scripted_;  // by event run, from run 1
  std::vector<int> delivered_;      // events delivered, by event run
  int checkedRuns_ = 0;             // runs whose delivery has been checked
  bool endPredicted_ = false;       // the last event ended the program as the model foresaw
  std::string failure_;
  LockstepCounts counts_;
};

}  // namespace quenvale::model
