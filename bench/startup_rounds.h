// Start-up and peak memory of quenvale beside its references, measured in alternating rounds so
// that whatever else the machine does weighs on all of them alike.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/frame_probe.h"

namespace quenvale::bench {

struct StartupSettings {
  std::string programPath;  // quenvale
  std::string barePath;     // the bare window program
  int rounds;
  // How long a program runs after its first frame before its peak memory is read.
  std::chrono::milliseconds runBeforePeak;
};

// One value per round for each figure.
struct StartupSamples {
  std::vector<double> programSeconds;  // launch to first frame on screen
  std::vector<double> bareSeconds;
  std::vector<double> decodeSeconds;  // all frames on one thread into fresh memory
  std::vector<double> programPeakBytes;
  std::vector<double> barePeakBytes;
};

// Each program is started afresh in every round on the probe's display. `progress` hears the
// number of rounds done. Throws std::runtime_error when a program shows no frame.
StartupSamples MeasureStartup(const StartupSettings& settings, FrameProbe& probe,
                              const std::function<void(int)>& progress);

}  // namespace quenvale::bench
