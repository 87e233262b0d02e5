// A window wired to the scripted fake platform, with helpers to start it and to run passes of the
// frame loop with input delivered in each pass's event run.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/fake_window_services.h"
#include "tests/support/input_events.h"
#include "tests/window/window_state.h"
#include "window/animation_window.h"

namespace quenvale::testing {

// The fill's event runs are 1 to 23; the first pass's event run is this one.
inline constexpr int kFirstPassRun = 24;

// The fake's record of showing frame `frame` (pics[frame], the picture of holder frame + 1).
std::string ShowCall(int frame);
std::string RunCall(int eventRun);
std::string TakeCall(int holderNumber);

// Every service call of an undisturbed start up to the end of the first pass.
std::vector<std::string> StartCalls();

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() { fake.Attach(window); }

  // Activate, with whatever input the test queued for the fill's event runs, up to the end of the
  // first pass's event run. Then the loop is out of Activate and the test drives the passes.
  void Start();
  // Start, then a delay count of a single counting step, so that many passes stay quick.
  void StartQuick();

  // One pass of the frame loop, with `input` delivered in its event run; the frame it showed.
  int Pass(const std::vector<InputEvent>& input = {});
  // Passes with the given input each; the frames they showed.
  std::vector<int> Play(const std::vector<std::vector<InputEvent>>& inputPerPass);
  std::vector<int> Passes(int count);

  // The service calls recorded since the fake had recorded `mark` of them.
  std::vector<std::string> CallsSince(std::size_t mark) const;

  WindowState State() const { return WindowState::Of(window); }

  FakeWindowServices fake;
  TorvanBrisel window{fake};
};

}  // namespace quenvale::testing
