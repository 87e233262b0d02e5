// Runs the real animation window on the scripted fake platform side by side with the reference
// model, and compares the two after every delivered event and after every pass.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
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
  // With `maxCountingSteps`, each pass whose delay count would take more steps than that has its
  // k cut down (see ShortenedDelay) in window and model alike, once the two agree on the value it
  // replaces. The count is real work; the fuzzer spends its time on events instead.
  explicit LockstepRunner(std::optional<std::int64_t> maxCountingSteps = std::nullopt);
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
  // Runs the window until event run `lastRun` is over, or the program is, and compares.
  template <typename Step>
  void Drive(int lastRun, Step&& step);
  void CompareAfterRun(int eventRun);
  void ConfirmEnd(bool programEnded);
  // At a pass's show, between its moves and its delay count: cuts a long count, once window and
  // model are seen to agree.
  void ShortenDelayCount();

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
  // Adds the next event run, with this number, to the script, and queues its events in the fake.
  void Script(int eventRun, const EventRun& events);
  struct RunTally;
  // The run's slot in tallies_, emptied first when it still holds an older run.
  RunTally& Tally(int eventRun);

  testing::FakeWindowServices fake_;
  TorvanBrisel window_;
  ReferenceModel model_;
  std::optional<std::int64_t> maxCountingSteps_;
  int modelRuns_ = 0;  // event runs the model has been brought to
  // Events scripted and delivered in the latest event runs: run r in slot (r - 1) % kTallySlots.
  // A fixed ring, so that passes allocate nothing here; the start checks its fill and first pass
  // at once, so it holds more runs than those.
  struct RunTally {
    int eventRun = 0;  // 0 while the slot has held no run
    int scripted = 0;
    int delivered = 0;
  };
  static constexpr int kTallySlots = 32;
  static_assert(kTallySlots > kFillRuns + 1);
  std::array<RunTally, kTallySlots> tallies_{};
  int scriptedRuns_ = 0;
  int checkedRuns_ = 0;  // runs whose delivery has been checked
  // The latest runs' events, for reports: run r in slot (r - 1) % kReportedRuns. Each slot keeps
  // its buffer, so that a pass allocates nothing here.
  static constexpr int kReportedRuns = 8;
  std::array<EventRun, kReportedRuns> recentRuns_;
  std::vector<testing::InputEvent> inputs_;  // one run's events for the fake, reused
  bool endPredicted_ = false;  // the last event ended the program as the model foresaw
  std::string failure_;
  LockstepCounts counts_;
};

}  // namespace quenvale::model
