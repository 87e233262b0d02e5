// Watches the X server for the moment a program's window first shows one of the animation's frames.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

// Xlib's connection type, so that its headers stay out of this one.
struct _XDisplay;

namespace quenvale::bench {

using Clock = std::chrono::steady_clock;

class FrameProbe {
 public:
  // Connects to `display`; throws std::runtime_error when it cannot.
  explicit FrameProbe(const std::string& display);
  ~FrameProbe();
  FrameProbe(const FrameProbe&) = delete;
  FrameProbe& operator=(const FrameProbe&) = delete;

  // Polls until a top-level window of process `pid` shows a frame rather than a plain background;
  // gives the moment it first saw one, or nothing when `stillRunning` turns false or `deadline`
  // passes first.
  template <typename StillRunning>
  std::optional<Clock::time_point> WaitForFrame(pid_t pid, Clock::time_point deadline,
                                                StillRunning&& stillRunning) {
    unsigned long window = 0;
    while (Clock::now() < deadline && stillRunning()) {
      if (window == 0) window = WindowOf(pid);
      if (window != 0 && ShowsFrame(window)) return Clock::now();
      PauseBetweenPolls();
    }
    return std::nullopt;
  }

  // Waits until no window of `pid` is left, so that the next program starts on a bare screen.
  void WaitUntilGone(pid_t pid, Clock::time_point deadline);

 private:
  // The viewable top-level window that the process marked as its own (_NET_WM_PID), or 0.
  unsigned long WindowOf(pid_t pid);
  bool ShowsFrame(unsigned long window);
  static void PauseBetweenPolls();

  ::_XDisplay* display_;
  unsigned long pidAtom_;
};

}  // namespace quenvale::bench
