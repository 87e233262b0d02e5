// Each program run: spawn, watch for the first frame, let it run, read its peak memory, stop it.
#include "bench/startup_rounds.h"

#include <map>
#include <stdexcept>
#include <thread>

#include "harness/child_process.h"
#include "harness/program_window.h"

namespace quenvale::bench {

namespace {

constexpr auto kFirstFrameTimeout = std::chrono::seconds(20);
constexpr auto kWindowGoneTimeout = std::chrono::seconds(5);

// Where each window shows the frame. quenvale's Picture1 has a 2-pixel border inside the client
// area; the bare program and the viewer draw the frame at their windows' top left.
constexpr PictureArea kProgramPicture = harness::kProgramPictureArea;
constexpr PictureArea kBarePicture{0, 0, harness::kProgramClientArea.width,
                                   harness::kProgramClientArea.height};

using Environment = std::map<std::string, std::optional<std::string>>;

// As a user starts a program in a session with no message bus: the bus library then tries to
// launch one, and the input method library reads the locale's whole compose table.
const Environment kAsAUserStartsIt{{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                                   {"XCOMPOSEFILE", std::nullopt}};
// The same program spared both: "disabled:" tells the bus library that there is no bus to find,
// and an empty compose file leaves nothing to parse. What is left is the least a window with one
// decoded frame costs.
const Environment kSparedOptionalWork{{"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                                      {"XCOMPOSEFILE", "/dev/null"}};

struct Subject {
  std::string name;  // for messages
  harness::Launch launch;
  std::string windowClass;  // for a program that does not mark its window with its process id
  PictureArea picture;
  std::vector<double>* seconds;
  std::vector<double>* peakBytes;  // null: stopped as soon as its frame is seen
};

harness::Launch LaunchOf(std::vector<std::string> argv, const Environment& environment) {
  return {.argv = std::move(argv),
          .environment = environment,
          .stdoutPath = "/dev/null",
          .stderrPath = "/dev/null"};
}

void Run(const Subject& subject, FrameProbe& probe, std::chrono::milliseconds runBeforePeak) {
  const std::string& name = subject.name;
  std::string error;
  const Clock::time_point launched = Clock::now();
  std::optional<harness::ChildProcess> child = harness::ChildProcess::Start(subject.launch, error);
  if (!child) throw std::runtime_error(error);
  const WindowOwner owner{child->pid(), subject.windowClass};
  const std::optional<Clock::time_point> shown = probe.WaitForFrame(
      owner, subject.picture, launched + kFirstFrameTimeout, [&child] { return child->Running(); });
  if (!shown) {
    throw std::runtime_error(
        name + (child->Running() ? " showed no frame in time" : " stopped before showing a frame"));
  }
  subject.seconds->push_back(std::chrono::duration<double>(*shown - launched).count());
  if (subject.peakBytes != nullptr) {
    std::this_thread::sleep_until(*shown + runBeforePeak);
    const std::optional<long> peakKib = child->PeakResidentKib();
    if (!peakKib || !child->Running()) throw std::runtime_error(name + " stopped while running");
    subject.peakBytes->push_back(*peakKib * 1024.0);
  }
  // At once: what the program does on its way out is no part of any figure.
  child->Stop(std::chrono::milliseconds(0));
  probe.WaitUntilGone(owner, Clock::now() + kWindowGoneTimeout);
}

}  // namespace

StartupSamples MeasureStartup(const StartupSettings& settings, FrameProbe& probe,
                              const std::function<void(int)>& progress) {
  StartupSamples samples;
  std::vector<Subject> subjects = {
      {"quenvale", LaunchOf({settings.programPath}, kAsAUserStartsIt), "", kProgramPicture,
       &samples.programSeconds, &samples.programPeakBytes},
      {"the bare window (floor)", LaunchOf({settings.barePath}, kSparedOptionalWork), "",
       kBarePicture, &samples.floorSeconds, &samples.floorPeakBytes},
      {"the bare window", LaunchOf({settings.barePath}, kAsAUserStartsIt), "", kBarePicture,
       &samples.bareSeconds, nullptr},
  };
  if (settings.viewerPath) {
    const std::string size =
        std::to_string(settings.imageWidth) + "x" + std::to_string(settings.imageHeight);
    // A window of the picture's size at once, at the same place as the others; no menus, which
    // the viewer would otherwise load at start-up.
    subjects.push_back({"feh",
                        LaunchOf({*settings.viewerPath, "--geometry", size + "+0+0", "--no-menus",
                                  settings.viewedImage},
                                 kAsAUserStartsIt),
                        "feh",
                        {0, 0, settings.imageWidth, settings.imageHeight},
                        &samples.viewerSeconds,
                        nullptr});
  }
  const std::size_t count = subjects.size();
  for (int round = 0; round < settings.rounds; ++round) {
    // A different one goes first in each round, so that none always follows the same neighbour.
    for (std::size_t i = 0; i < count; ++i) {
      Run(subjects[(round + i) % count], probe, settings.runBeforePeak);
    }
    progress(round + 1);
  }
  return samples;
}

}  // namespace quenvale::bench
