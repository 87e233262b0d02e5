// The animation window TorvanBrisel: its state, the frame loop that Activate enters and never
// leaves, the delay between frames, and the handlers that turn keys and the mouse into commands.
#pragma once

#include <array>
#include <cstdint>

#include "window/tagged_value.h"
#include "window/window_services.h"

namespace quenvale {

class TorvanBrisel final : public WindowEvents {
 public:
  explicit TorvanBrisel(WindowServices& services) : services_(services) {}

  // Window variables. Handlers only write them; the frame loop acts on them in its next pass.
  Tagged k;    // delay count: FrameDelay counts from 0 up to it after every frame
  Tagged l;    // frame index: pics[l] is the frame on screen, 0 to 23
  Tagged m;    // 1 while running backward
  Tagged mm;   // 1 after the run-forward command
  Tagged n;    // command: 1 running, 0 stopped, -1 back, 3 forward, -2 step back, 2 step forward
  Tagged m1;   // m, saved on entering hold mode
  Tagged mm1;  // mm, saved on entering hold mode
  Tagged n1;   // n, saved on entering hold mode
  Tagged nm;   // hold mode: 1 while every pointer movement steps a frame
  Tagged yyy;  // the pointer's Y at the last movement in hold mode

  // Fills the frame list, sets the start state and runs the frame loop, which never returns. The
  // window system may activate the window again while the loop runs (inside an event run); that
  // returns at once, since a second loop nested in the first would freeze the first for good.
  void Activate() override;
  void Picture1_Click() override;
  void Picture1_DblClick() override;
  void Picture1_KeyPress(const std::int16_t& KeyAscii) override;
  void Picture1_MouseMove(std::int16_t Button, std::int16_t Shift, const float& X,
                          const float& Y) override;

  // One pass of the frame loop: apply the pending command, move, show pics[l], then FrameDelay.
  // Activate repeats it for ever; a test can run a chosen number of passes.
  void FrameLoopPass();

 private:
  void FrameDelay();
  [[noreturn]] void QuitSequence();

  WindowServices& services_;
  std::array<PictureRef, kImageHolderCount> pics;  // the frames in cycle order, filled once
  bool activated_ = false;
};

}  // namespace quenvale
