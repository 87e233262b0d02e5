// A scripted stand-in for the platform: records every picture shown, delivers queued input in
// chosen event runs, and turns "end the program" into an exception that a test can catch.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "window/window_services.h"

namespace quenvale::testing {

struct KeyPressEvent {
  std::int16_t code;
};
struct ClickEvent {};
struct DblClickEvent {};
struct MouseMoveEvent {
  float x;
  float y;
  std::int16_t button = 0;
  std::int16_t shift = 0;
};
struct ActivateEvent {};  // a second activation, as a careless platform might raise it
using InputEvent =
    std::variant<KeyPressEvent, ClickEvent, DblClickEvent, MouseMoveEvent, ActivateEvent>;

// Thrown by End(): the program has ended.
struct ProgramEnded {};
// Thrown by the event run chosen with StopAfterRun(), to get out of the endless frame loop.
struct ScriptFinished {
  int eventRun;
};

// The fake's pictures know which image holder carries them.
class FakePicture final : public Picture {
 public:
  explicit FakePicture(int holderNumber) : holderNumber_(holderNumber) {}
  int holderNumber() const { return holderNumber_; }

 private:
  int holderNumber_;
};

class FakeWindowServices final : public WindowServices {
 public:
  // The window that events are delivered to.
  void Attach(WindowEvents& window) { window_ = &window; }

  // Input for the event run with this number (the first event run is 1); delivered in order.
  void QueueForRun(int eventRun, InputEvent event);
  // All of these for that event run, in order.
  void QueueForRun(int eventRun, std::span<const InputEvent> events);
  // Input for the next event run that has not started yet.
  void QueueForNextRun(InputEvent event);
  // That event run delivers its input, then throws ScriptFinished.
  void StopAfterRun(int eventRun) { stopAfterRun_ = eventRun; }
  // The next event run (counting from now) throws ScriptFinished after delivering.
  void StopAfterNextRun() { stopAfterRun_ = eventRuns_ + 1; }
  void SetShowFails(bool fails) { showFails_ = fails; }
  void SetClsFails(bool fails) { clsFails_ = fails; }
  // calls() keeps only the latest call from now on: for long scripted runs that look only at how
  // they ended, and would otherwise pay for a log that grows with every pass.
  void KeepOnlyLastCall() { onlyLastCall_ = true; }
  // Called after every picture Picture1 takes, before the window goes on: in a pass, the moment
  // between its moves and its delay count, where a test may look at the window or adjust it.
  void SetShowObserver(std::function<void()> observer) { showObserver_ = std::move(observer); }

  int eventRuns() const { return eventRuns_; }
  int clsCalls() const { return clsCalls_; }
  // Holder number (1 to 24) of every picture shown, in order; frame index = holder - 1.
  const std::vector<int>& shownHolders() const { return shownHolders_; }
  int lastShownFrame() const { return shownHolders_.empty() ? -1 : shownHolders_.back() - 1; }
  // Every service call in order: "take 3", "show 1", "run 5", "cls", "end".
  const std::vector<std::string>& calls() const { return calls_; }
  // The fake's picture for a holder, to compare references with.
  const PictureRef& HolderPicture(int holderNumber) const;

  PictureRef PictureOf(ImageHolder holder) override;
  bool ShowInPicture1(const PictureRef& picture) override;
  void DoEvents() override;
  bool Cls() override;

 protected:
  [[noreturn]] void EndProgram() override;

 private:
  void Deliver(const InputEvent& event);
  void Record(std::string call);
  // Where input for this event run goes: after all that is queued for it and the runs before.
  std::size_t QueueEnd(int eventRun) const;

  WindowEvents* window_ = nullptr;
  // Queued input in delivery order: by event run, then in the order queued. The entries before
  // nextQueued_ are done with; the buffer is reused once all are, so that a long script that
  // queues run by run allocates nothing per run.
  struct QueuedInput {
    int eventRun;
    InputEvent event;
  };
  std::vector<QueuedInput> queued_;
  std::size_t nextQueued_ = 0;
  int eventRuns_ = 0;
  int stopAfterRun_ = -1;
  int clsCalls_ = 0;
  bool showFails_ = false;
  bool clsFails_ = false;
  bool onlyLastCall_ = false;
  std::function<void()> showObserver_;
  std::vector<int> shownHolders_;
  std::vector<std::string> calls_;
};

}  // namespace quenvale::testing
