// Watches the X server for the moment a program's window first shows one of the animation's frames.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/known_frames.h"
#include "harness/rgb_image.h"

// The harness's X connection, so that Xlib's headers (and their macros) stay out of this one.
namespace quenvale::harness {
class XConnection;
}

namespace quenvale::bench {

using Clock = std::chrono::steady_clock;

// How the probe knows a program's window: the process id that the program marks its top-level
// window with (_NET_WM_PID), or, for a program that marks none, the class in its WM_CLASS.
struct WindowOwner {
  pid_t pid;
  std::string windowClass;  // empty: the process id only
};

// Where a program's window shows the frame: the frame's top left `width` x `height` pixels, from
// (x, y) of the window on.
using PictureArea = harness::PixelRect;

class FrameProbe {
 public:
  // Connects to `display`; throws std::runtime_error when it cannot. `frames` must outlive it.
  FrameProbe(const std::string& display, const KnownFrames& frames);
  ~FrameProbe();
  FrameProbe(const FrameProbe&) = delete;
  FrameProbe& operator=(const FrameProbe&) = delete;

  // Polls until the owner's window shows a frame in `area`; gives the moment it was first seen, or
  // nothing when `stillRunning` turns false or `deadline` passes first.
  //
  // Each poll reads a few single rows of the area, at one quick round trip to the server each (the
  // whole area takes far longer to read, more than the start-up differences measured here).
  // Once all of them show frame rows, one read of the whole area confirms that a whole frame is
  // there; the moment is still that of the rows. When the whole area does not yet show a frame
  // (a window painted in parts), polling goes on and a later sighting counts.
  template <typename StillRunning>
  std::optional<Clock::time_point> WaitForFrame(const WindowOwner& owner, const PictureArea& area,
                                                Clock::time_point deadline,
                                                StillRunning&& stillRunning) {
    unsigned long window = 0;
    while (Clock::now() < deadline && stillRunning()) {
      if (window == 0) window = WindowOf(owner);
      if (window != 0) {
        Clock::time_point seen;
        switch (LookAtRows(window, area, seen)) {
          case Sight::kNoWindow:
            window = 0;
            break;
          case Sight::kFrame:
            if (WholeAreaShowsFrame(window, area)) return seen;
            break;
          case Sight::kNoFrame:
            break;
        }
      }
      PauseBetweenPolls();
    }
    return std::nullopt;
  }

  // Waits until no window of `owner` is left, so that the next program starts on a bare screen.
  void WaitUntilGone(const WindowOwner& owner, Clock::time_point deadline);

  // The rows of a picture area `height` rows high that each poll reads.
  const std::vector<int>& RowsFor(int height);

 private:
  enum class Sight { kNoWindow, kNoFrame, kFrame };

  // The viewable top-level window of the owner, or 0.
  unsigned long WindowOf(const WindowOwner& owner);
  bool OwnedBy(unsigned long window, const WindowOwner& owner);
  // Reads the rows one by one, stopping at the first that shows no frame row; on kFrame, `seen`
  // is the moment the first row arrived.
  Sight LookAtRows(unsigned long window, const PictureArea& area, Clock::time_point& seen);
  bool WholeAreaShowsFrame(unsigned long window, const PictureArea& area);
  static void PauseBetweenPolls();

  std::unique_ptr<harness::XConnection> x_;
  const KnownFrames& frames_;
  std::map<int, std::vector<int>> rowsByHeight_;
};

}  // namespace quenvale::bench
