// Start-up and peak memory of quenvale beside its references, measured in alternating rounds so
// that whatever else the machine does weighs on all of them alike.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/frame_probe.h"

namespace quenvale::bench {

struct StartupSettings {
  std::string programPath;                // quenvale
  std::string barePath;                   // the bare window program
  std::optional<std::string> viewerPath;  // the image viewer, when installed
  std::string viewedImage;                // what the viewer shows: the first frame's file
  int imageWidth, imageHeight;            // its size, which the viewer's window takes
  int rounds;
  // How long a program runs after its first frame before its peak memory is read.
  std::chrono::milliseconds runBeforePeak;
};

// One value per round for each figure.
struct StartupSamples {
  // Launch to first frame on screen.
  std::vector<double> programSeconds;  // quenvale, as a user starts it
  std::vector<double> floorSeconds;    // the bare program, spared the session's optional work
  std::vector<double> bareSeconds;     // the bare program, as a user starts it
  std::vector<double> viewerSeconds;   // the image viewer, as a user starts it; empty without one
  std::vector<double> programPeakBytes;
  std::vector<double> floorPeakBytes;
};

// Each program is started afresh in every round on the probe's display. `progress` hears the
// number of rounds done. Throws std::runtime_error when a program shows no frame.
StartupSamples MeasureStartup(const StartupSettings& settings, FrameProbe& probe,
                              const std::function<void(int)>& progress);

}  // namespace quenvale::bench
