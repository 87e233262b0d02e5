// Each program run: spawn, watch for the first frame, let it run, read its peak memory, stop it.
#include "bench/startup_rounds.h"

#include <stdexcept>
#include <thread>

#include "bench/decode_reference.h"
#include "harness/child_process.h"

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
  harness::Launch launch;
  launch.argv = {path};
  launch.stdoutPath = launch.stderrPath = "/dev/null";
  std::string error;
  const Clock::time_point launched = Clock::now();
  std::optional<harness::ChildProcess> child = harness::ChildProcess::Start(launch, error);
  if (!child) throw std::runtime_error(error);
  const std::optional<Clock::time_point> shown = probe.WaitForFrame(
      child->pid(), launched + kFirstFrameTimeout, [&child] { return child->Running(); });
  if (!shown) {
    throw std::runtime_error(
        path + (child->Running() ? " showed no frame in time" : " stopped before showing a frame"));
  }
  std::this_thread::sleep_until(*shown + runBeforePeak);
  const std::optional<long> peakKib = child->PeakResidentKib();
  if (!peakKib || !child->Running()) throw std::runtime_error(path + " stopped while running");

  const pid_t pid = child->pid();
  // At once: what the program does on its way out is no part of any figure.
  child->Stop(std::chrono::milliseconds(0));
  probe.WaitUntilGone(pid, Clock::now() + kWindowGoneTimeout);
  return {std::chrono::duration<double>(*shown - launched).count(), *peakKib * 1024.0};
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
