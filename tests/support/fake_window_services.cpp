// The scripted stand-in for the platform.
#include "tests/support/fake_window_services.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quenvale::testing {

namespace {

// The pictures never change, so every fake shares one set, and a new fake allocates none.
const std::array<PictureRef, kImageHolderCount>& HolderPictures() {
  // Built once, on the first call from any fake, and shared by every fake after that.
  static const std::array<PictureRef, kImageHolderCount> pictures = [] {
    std::array<PictureRef, kImageHolderCount> made;
    for (int holder = 1; holder <= kImageHolderCount; ++holder) {
      // Holder numbers start at 1, so holder h sits at index h - 1.
      made[holder - 1] = std::make_shared<FakePicture>(holder);
    }
    return made;
  }();
  return pictures;
}

}  // namespace

const PictureRef& FakeWindowServices::HolderPicture(int holderNumber) const {
  // at() throws std::out_of_range for a holder number outside 1 to kImageHolderCount.
  return HolderPictures().at(holderNumber - 1);
}

void FakeWindowServices::QueueForRun(int eventRun, InputEvent event) {
  QueueForRun(eventRun, std::span(&event, 1));
}

void FakeWindowServices::QueueForRun(int eventRun, std::span<const InputEvent> events) {
  // Runs up to eventRuns_ have already started, the current one included, so input queued for them
  // would never be delivered.
  if (eventRun <= eventRuns_) throw std::logic_error("that event run is over");
  auto at = queued_.begin() + static_cast<std::ptrdiff_t>(QueueEnd(eventRun));
  // insert returns the new entry, and stepping past it keeps a batch in its given order. For
  // example, queuing c then d for run 2 ahead of run 3's entries gives the order 2:c, 2:d, 3:…
  for (const InputEvent& event : events) at = queued_.insert(at, {eventRun, event}) + 1;
}

void FakeWindowServices::QueueForNextRun(InputEvent event) {
  // While a run delivers, eventRuns_ already holds that run, so a handler's input lands in the run
  // after it.
  QueueForRun(eventRuns_ + 1, std::span(&event, 1));
}

std::size_t FakeWindowServices::QueueEnd(int eventRun) const {
  // The search starts at nextQueued_ because entries before it are done. It needs queued_ sorted
  // by run from there on, which QueueForRun keeps.
  const auto end = std::upper_bound(
      queued_.begin() + static_cast<std::ptrdiff_t>(nextQueued_), queued_.end(), eventRun,
      [](int run, const QueuedInput& queued) { return run < queued.eventRun; });
  return static_cast<std::size_t>(end - queued_.begin());
}

PictureRef FakeWindowServices::PictureOf(ImageHolder holder) {
  Record("take " + std::to_string(HolderNumber(holder)));
  return HolderPicture(HolderNumber(holder));
}

bool FakeWindowServices::ShowInPicture1(const PictureRef& picture) {
  const auto* fake = dynamic_cast<const FakePicture*>(picture.get());
  // The cast fails for pictures this fake did not make, and such a show is counted as a failure.
  if (showFails_ || fake == nullptr) {
    Record("show failed");
    return false;
  }
  Record("show " + std::to_string(fake->holderNumber()));
  shownHolders_.push_back(fake->holderNumber());
  // The observer runs after shownHolders_ is updated, so lastShownFrame() already gives the new
  // frame.
  if (showObserver_) showObserver_();
  return true;
}

void FakeWindowServices::DoEvents() {
  // Pre-increment: the first call is run 1.
  const int run = ++eventRuns_;
  Record("run " + std::to_string(run));
  // Input left over from an earlier run, whose delivery an exception cut short, is dropped.
  while (nextQueued_ < queued_.size() && queued_[nextQueued_].eventRun < run) ++nextQueued_;
  // By index and by copy: a handler may queue input for a later run, which lands after this run's
  // input but may move the buffer.
  while (nextQueued_ < queued_.size() && queued_[nextQueued_].eventRun == run) {
    const InputEvent event = queued_[nextQueued_++].event;
    Deliver(event);
  }
  // The buffer is emptied only once every entry is delivered, and clear() keeps its capacity for
  // the next runs.
  if (nextQueued_ == queued_.size()) {
    queued_.clear();
    nextQueued_ = 0;
  }
  // The throw comes after delivery, so the last run's input is still handled.
  if (run == stopAfterRun_) throw ScriptFinished{run};
}

bool FakeWindowServices::Cls() {
  ++clsCalls_;
  Record(clsFails_ ? "cls failed" : "cls");
  return !clsFails_;
}

void FakeWindowServices::EndProgram() {
  Record("end");
  throw ProgramEnded{};
}

void FakeWindowServices::Record(std::string call) {
  if (onlyLastCall_ && !calls_.empty()) {
    // With onlyLastCall_ set, calls_ never holds more than one entry once it has one.
    calls_.back() = std::move(call);
  } else {
    calls_.push_back(std::move(call));
  }
}

void FakeWindowServices::Deliver(const InputEvent& event) {
  if (window_ == nullptr) throw std::logic_error("no window attached");
  struct Visitor {
    WindowEvents& window;
    void operator()(const KeyPressEvent& e) { window.Picture1_KeyPress(e.code); }
    void operator()(const ClickEvent&) { window.Picture1_Click(); }
    void operator()(const DblClickEvent&) { window.Picture1_DblClick(); }
    void operator()(const MouseMoveEvent& e) {
      window.Picture1_MouseMove(e.button, e.shift, e.x, e.y);
    }
    void operator()(const ActivateEvent&) { window.Activate(); }
  };
  // std::visit calls the Visitor overload that matches the event's active alternative.
  std::visit(Visitor{*window_}, event);
}

}  // namespace quenvale::testing
