// The scripted stand-in for the platform.
#include "tests/support/fake_window_services.h"

#include <stdexcept>

namespace quenvale::testing {

FakeWindowServices::FakeWindowServices() {
  for (int holder = 1; holder <= kImageHolderCount; ++holder) {
    pictures_.push_back(std::make_shared<FakePicture>(holder));
  }
}

void FakeWindowServices::QueueForRun(int eventRun, InputEvent event) {
  if (eventRun <= eventRuns_) throw std::logic_error("that event run is over");
  queued_[eventRun].push_back(event);
}

void FakeWindowServices::QueueForNextRun(InputEvent event) {
  queued_[eventRuns_ + 1].push_back(event);
}

PictureRef FakeWindowServices::PictureOf(ImageHolder holder) {
  calls_.push_back("take " + std::to_string(HolderNumber(holder)));
  return pictures_.at(HolderNumber(holder) - 1);
}

bool FakeWindowServices::ShowInPicture1(const PictureRef& picture) {
  const auto* fake = dynamic_cast<const FakePicture*>(picture.get());
  if (showFails_ || fake == nullptr) {
    calls_.push_back("show failed");
    return false;
  }
  calls_.push_back("show " + std::to_string(fake->holderNumber()));
  shownHolders_.push_back(fake->holderNumber());
  return true;
}

void FakeWindowServices::DoEvents() {
  const int run = ++eventRuns_;
  calls_.push_back("run " + std::to_string(run));
  // Take the queue first: a handler may queue input for a later run.
  auto node = queued_.extract(run);
  if (!node.empty()) {
    for (const InputEvent& event : node.mapped()) Deliver(event);
  }
  if (run == stopAfterRun_) throw ScriptFinished{run};
}

bool FakeWindowServices::Cls() {
  ++clsCalls_;
  calls_.push_back(clsFails_ ? "cls failed" : "cls");
  return !clsFails_;
}

void FakeWindowServices::EndProgram() {
  calls_.push_back("end");
  throw ProgramEnded{};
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
  std::visit(Visitor{*window_}, event);
}

}  // namespace quenvale::testing
