// The program in the environments users give it: a session bus that never answers, a 30-bit
// screen, a screen saver, and a window manager that never lets the window appear.
// gtest before Xlib, whose None macro would break gtest's own names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
// clang-format on
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "harness/poll_until.h"
#include "tests/e2e/program_on_screen.h"

namespace quenvale::e2e {
namespace {

// A bus socket that takes connections and never says a word: the kernel completes each connection
// into the listening socket's backlog, and no one ever reads from it.
class SilentBus {
 public:
  SilentBus() : path_("/tmp/quenvale-e2e-bus-" + std::to_string(getpid())) {
    unlink(path_.c_str());
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    listening_ = fd_ >= 0 &&
                 bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 listen(fd_, 16) == 0;
  }
  ~SilentBus() {
    if (fd_ >= 0) close(fd_);
    unlink(path_.c_str());
  }
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;

  bool listening() const { return listening_; }
  std::string address() const { return "unix:path=" + path_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool listening_ = false;
};

// The fixture's start waits for the first frame: with a bus that holds the start up, it never
// comes.
class StuckSessionBusTest : public ProgramOnScreen {
 protected:
  void PrepareLaunch(harness::Launch& launch) override {
    ASSERT_TRUE(bus_.listening());
    launch.environment["DBUS_SESSION_BUS_ADDRESS"] = bus_.address();
  }
  SilentBus bus_;
};

TEST_F(StuckSessionBusTest, StartsAndRunsAsIfThereWereNone) {
  EXPECT_TRUE(RanForward(SampleRun()));
}

// A 30-bit screen offers no visual of the depth the window surface draws on by default; the
// window takes a 24- or 32-bit one and shows its frames as anywhere else.
class ThirtyBitScreenTest : public ProgramOnScreen {
 protected:
  int ScreenDepth() const override { return 30; }
};

TEST_F(ThirtyBitScreenTest, ShowsWholeFramesAndRuns) {
  const std::optional<harness::RgbImage> inner = x().Grab(window(), kInnerArea);
  ASSERT_TRUE(inner);
  const FrameMatch match = Frames().Nearest(*inner);
  EXPECT_TRUE(FrameCatalogue::Recognised(match))
      << "nearest Image" << match.frame + 1 << " at " << match.distance;
  EXPECT_TRUE(RanForward(SampleRun()));
}

// An animation is no reason to keep the screen awake: with no input the saver comes on as it
// would over any other window.
using ScreenSaverTest = ProgramOnScreen;

TEST_F(ScreenSaverTest, ComesOnWhileTheAnimationRuns) {
  Display* display = x().display();
  int eventBase, errorBase;
  ASSERT_TRUE(XScreenSaverQueryExtension(display, &eventBase, &errorBase));
  XSetScreenSaver(display, 1, 0, DontPreferBlanking, AllowExposures);
  XSync(display, False);
  const bool cameOn = harness::PollUntil(seconds(10), [&] {
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
    const bool on = info->state == ScreenSaverOn;
    XFree(info);
    return on;
  });
  EXPECT_TRUE(cameOn) << "the screen saver was kept off";
  EXPECT_TRUE(program().Running());
}

// A window manager that takes over mapping and never maps the window, as one that opens it on
// another desktop or iconified would: the program waits inside the window system for its window
// to appear. A stop signal must end it there too, as it does a running program.
class MapWaitTest : public ::testing::TestWithParam<int> {};

TEST_P(MapWaitTest, AStopSignalEndsTheProgramWhileItWaitsForItsWindow) {
  std::string error;
  std::optional<harness::XvfbServer> server = harness::XvfbServer::Start(1280, 1024, error);
  ASSERT_TRUE(server) << error;
  std::optional<harness::XConnection> x;
  ASSERT_TRUE(harness::PollUntil(
      kPatience, [&] { return (x = harness::XConnection::Open(server->display())).has_value(); }));
  Display* display = x->display();
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
  XSync(display, False);

  harness::Launch launch;
  launch.argv = {ProgramPath()};
  launch.environment["DISPLAY"] = server->display();
  launch.environment["SDL_VIDEODRIVER"] = std::nullopt;
  launch.environment["WAYLAND_DISPLAY"] = std::nullopt;
  launch.stdoutPath = launch.stderrPath = "/dev/null";
  std::optional<harness::ChildProcess> program = harness::ChildProcess::Start(launch, error);
  ASSERT_TRUE(program) << error;

  // The request to map comes to the test instead of being carried out.
  const bool asked = harness::PollUntil(kPatience, [&] {
    XEvent event;
    return XCheckTypedEvent(display, MapRequest, &event) == True;
  });
  ASSERT_TRUE(asked) << "the program never asked for its window to be shown";
  // Long enough to be well inside the wait, not on its way there.
  std::this_thread::sleep_for(milliseconds(300));
  ASSERT_TRUE(program->Running());

  ASSERT_EQ(kill(program->pid(), GetParam()), 0);
  const std::optional<harness::Ending> ending = program->WaitForEnd(seconds(10));
  ASSERT_TRUE(ending) << "the signal was not taken";
  EXPECT_EQ(*ending, harness::Ending::Exited(0));
}

INSTANTIATE_TEST_SUITE_P(, MapWaitTest, ::testing::Values(SIGINT, SIGTERM), [](const auto& info) {
  return std::string(info.param == SIGINT ? "Interrupted" : "Terminated");
});

}  // namespace
}  // namespace quenvale::e2e
