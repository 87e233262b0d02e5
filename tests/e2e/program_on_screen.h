// The fixture of the end-to-end tests: a private X server, the real program on it, and helpers
// that do what a viewer does (keys, pointer, clicks) and see what a viewer sees (which frame the
// window shows, whether it moves, which way).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/program_window.h"
#include "harness/x_connection.h"
#include "harness/xvfb_server.h"
#include "tests/e2e/frame_catalogue.h"

namespace quenvale::e2e {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Far beyond anything the program needs on a loaded machine; reached only when something is wrong.
inline constexpr milliseconds kPatience = seconds(30);

// The program's window and Picture1's inner area within it, in window pixels.
inline constexpr harness::PixelRect kClientArea = harness::kProgramClientArea;
inline constexpr harness::PixelRect kInnerArea = harness::kProgramPictureArea;

// The frame changes seen while watching the animation run, by direction.
struct RunSample {
  int forward = 0;   // moved 1 to 11 frames on
  int backward = 0;  // moved 1 to 11 frames back
  int changes() const { return forward + backward; }
};
void PrintTo(const RunSample& run, std::ostream* out);
// Which way it ran. A grab now and then comes late on a loaded machine and sees the animation a
// long way on, which can look like a step the other way, so a fifth of the changes may disagree.
bool RanForward(const RunSample& run);
bool RanBackward(const RunSample& run);

// The program as built, and the frames built into it.
std::string ProgramPath();
const FrameCatalogue& Frames();

class ProgramOnScreen : public ::testing::Test {
 protected:
  // Starts the server, puts the pointer off the window (so that the program starts at its own
  // speed, not one the pointer sets), starts the program and waits until its window holds the
  // keyboard focus and the animation runs.
  void SetUp() override;
  void TearDown() override;
  // Runs once the server is up and before the program starts: the place to set up what the
  // program finds on its display when it starts.
  virtual void PrepareDisplay() {}
  // The colour depth of the server's screen, for tests of screens other than the usual 24 bits.
  virtual int ScreenDepth() const { return 24; }
  // What the program is started with, for tests of the environment a user may give it.
  virtual void PrepareLaunch(harness::Launch&) {}

  const std::string& display() const { return server_->display(); }
  harness::XConnection& x() { return *x_; }
  Window window() const { return window_; }
  harness::ChildProcess& program() { return *program_; }

  // Input, through xdotool; a failing xdotool fails the test.
  void Xdotool(const std::vector<std::string>& arguments);
  void Key(const std::string& keysym) { Xdotool({"key", "--clearmodifiers", keysym}); }
  void MovePointerTo(int x, int y) { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }
  void Click() { Xdotool({"click", "1"}); }

  // The frame on screen now. When no frame is recognised the test fails, with a screenshot
  // written beside it.
  std::optional<int> ShownFrame();
  // Polls until `frame` is shown; returns the last frame seen, which is `frame` unless it never
  // came.
  std::optional<int> WaitForFrame(int frame);
  // Polls until the same frame stays on screen for a while, and returns it.
  std::optional<int> WaitUntilStill();
  // Watches for `watch`: returns `frame` when it stayed on screen all along, otherwise the first
  // other frame seen.
  std::optional<int> HeldFrame(int frame, milliseconds watch = milliseconds(500));
  // Watches the running animation until it has changed frame `changes` times.
  RunSample SampleRun(int changes = 30);

  // Waits for the program to end; empty when it did not.
  std::optional<harness::Ending> WaitForEnd() { return program_->WaitForEnd(kPatience); }
  // What the program wrote on its standard error so far.
  std::string ProgramStderr() const;

 private:
  std::optional<FrameMatch> Look();
  std::optional<int> ReadyFrame();
  // The frame on screen from a small part of the window: quick enough to follow the animation at
  // the speeds the pointer gives it.
  std::optional<int> GlimpsedFrame();

  std::optional<harness::XvfbServer> server_;
  std::optional<harness::XConnection> x_;
  std::optional<harness::ChildProcess> program_;
  std::string stderrPath_;
  Window window_ = 0;
};

}  // namespace quenvale::e2e
