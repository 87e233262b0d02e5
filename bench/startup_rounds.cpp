// Each program run: spawn, watch for the first frame, let it run, read its peak memory, stop it.
#include "bench/startup_rounds.h"

#include <stdexcept>
#include <thread>

#include "bench/child_process.h"
#include "bench/decode_reference.h"

namespace quenvale::bench {

namespace {

constexpr auto kFirstFrameTimeout = std::chrono::seconds(20);
constexpr auto kWindowGoneTimeout = std::chrono::seconds(5);

struct ProgramRun {
  double secondsToFrame;
  double peakBytes;
};

ProgramRun RunProgram(const std::string& path, FrameProbe& probe,
                      std::chrono::milliseconds runBeforePeak) {
  const Clock::time_point launched = Clock::now();
  ChildProcess child({path});
  const std::optional<Clock::time_point> shown = probe.WaitForFrame(
      child.pid(), launched + kFirstFrameTimeout, [&child] { return child.Running(); });
  if (!shown) {
    throw std::runtime_error(
        path + (child.Running() ? " showed no frame in time" : " stopped before showing a frame"));
  }
  std::this_thread::sleep_until(*shown + runBeforePeak);
  const std::optional<double> peak = child.PeakResidentBytes();
  if (!peak || !child.Running()) throw std::runtime_error(path + " stopped while running");

  const pid_t pid = child.pid();
  child.Stop();
  probe.WaitUntilGone(pid, Clock::now() + kWindowGoneTimeout);
  return {std::chrono::duration<double>(*shown - launched).count(), *peak};
}

}  // namespace

StartupSamples MeasureStartup(const StartupSettings& settings, FrameProbe& probe,
                              const std::function<void(int)>& progress) {
  StartupSamples samples;
  const std::function<void()> steps[] = {
      [&] {
        const ProgramRun run = RunProgram(settings.programPath, probe, settings.runBeforePeak);
        samples.programSeconds.push_back(run.secondsToFrame);
        samples.programPeakBytes.push_back(run.peakBytes);
      },
      [&] {
        const ProgramRun run = RunProgram(settings.barePath, probe, settings.runBeforePeak);
        samples.bareSeconds.push_back(run.secondsToFrame);
        samples.barePeakBytes.push_back(run.peakBytes);
      },
      [&] { samples.decodeSeconds.push_back(DecodeAllFramesOnOneThread()); },
  };
  constexpr int kSteps = std::size(steps);
  for (int round = 0; round < settings.rounds; ++round) {
    // A different one goes first in each round, so that none always follows the same neighbour.
    for (int i = 0; i < kSteps; ++i) steps[(round + i) % kSteps]();
    progress(round + 1);
  }
  return samples;
}

}  // namespace quenvale::bench
