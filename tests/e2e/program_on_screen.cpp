// The end-to-end fixture. Every wait polls against a generous deadline: the program, the server
// and the test share a small, busy machine, so nothing here assumes how fast any of them is.
#include "tests/e2e/program_on_screen.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "harness/poll_until.h"
#include "tests/e2e/screenshot_file.h"
#include "tests/e2e/xdotool.h"

namespace quenvale::e2e {

namespace {

// A screen that shows no frame is looked at a few times before the test says so: one grab might
// catch the window before its first picture.
constexpr int kLooksBeforeGivingUp = 20;
// How long a frame must stay to count as still: at its start speed the animation shows some 20
// frames in this time, and even its slowest pointer-set speed a few hundred.
constexpr milliseconds kStillFor(400);
constexpr int kStillGrabs = 10;
// The pause between grabs while waiting, so the test leaves the processors to the program and the
// server; sampling a run grabs back to back instead.
constexpr milliseconds kGrabInterval(5);
// The server's screen: the window (1018 x 736) comes up at its top-left, which leaves room to park
// the pointer off it.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kParkX = kScreenWidth - 1, kParkY = kScreenHeight - 1;

std::string FailureScreenshotPath() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name + ".unrecognised.bmp";
}

}  // namespace

void PrintTo(const RunSample& run, std::ostream* out) {
  *out << run.forward << " changes forward, " << run.backward << " backward";
}

bool RanForward(const RunSample& run) {
  return run.changes() > 0 && run.forward * 5 >= run.changes() * 4;
}

bool RanBackward(const RunSample& run) {
  return run.changes() > 0 && run.backward * 5 >= run.changes() * 4;
}

std::string ProgramPath() {
  return QUENVALE_E2E_PROGRAM;
}

const FrameCatalogue& Frames() {
  static const FrameCatalogue catalogue(QUENVALE_E2E_FRAMES);
  return catalogue;
}

void ProgramOnScreen::SetUp() {
  ASSERT_FALSE(Frames().frames().empty()) << Frames().error();
  std::string error;
  harness::XvfbSettings screen;
  screen.width = kScreenWidth;
  screen.height = kScreenHeight;
  screen.depth = ScreenDepth();
  server_ = harness::XvfbServer::Start(screen, error);
  ASSERT_TRUE(server_) << error;
  ASSERT_TRUE(harness::PollUntil(
      kPatience, [&] { return (x_ = harness::XConnection::Open(display())).has_value(); }))
      << "cannot connect to " << display();
  Xdotool({"mousemove", std::to_string(kParkX), std::to_string(kParkY)});
  PrepareDisplay();
  if (HasFatalFailure()) return;

  char stderrTemplate[] = "/tmp/quenvale-e2e-stderr-XXXXXX";
  const int stderrFd = mkstemp(stderrTemplate);
  ASSERT_GE(stderrFd, 0);
  close(stderrFd);
  stderrPath_ = stderrTemplate;

  harness::Launch launch;
  launch.argv = {ProgramPath()};
  launch.environment["DISPLAY"] = display();
  // The program runs on the X server, as a viewer's would, whatever this shell says.
  launch.environment["SDL_VIDEODRIVER"] = std::nullopt;
  launch.environment["WAYLAND_DISPLAY"] = std::nullopt;
  launch.stderrPath = stderrPath_;
  PrepareLaunch(launch);
  program_ = harness::ChildProcess::Start(launch, error);
  ASSERT_TRUE(program_) << error;

  const bool ready = harness::PollUntil(kPatience, [&] {
    if (!program_->Running()) return true;
    const std::vector<Window> windows = x_->NamedTopLevelWindows();
    if (windows.size() != 1) return false;
    window_ = windows.front();
    // Image1 stays on screen while the frame list fills, and input in that time has no lasting
    // effect; any other frame means the frame loop runs and takes commands.
    const std::optional<int> frame = ReadyFrame();
    return x_->FocusWindow() == window_ && frame.has_value() && *frame != 0;
  });
  ASSERT_TRUE(program_->Running())
      << "the program ended at start with " << Describe(*program_->WaitForEnd(milliseconds(0)))
      << "; stderr: " << ProgramStderr();
  ASSERT_NE(window_, 0u) << "no window came up";
  ASSERT_EQ(x_->FocusWindow(), window_) << "the window did not take the keyboard focus";
  // Says what the window shows instead, with a screenshot.
  if (!ready) {
    ASSERT_TRUE(ShownFrame());
  }
}

void ProgramOnScreen::TearDown() {
  if (program_) program_->Stop(seconds(2));
  x_.reset();
  server_.reset();
  if (!stderrPath_.empty()) unlink(stderrPath_.c_str());
}

void ProgramOnScreen::Xdotool(const std::vector<std::string>& arguments) {
  const std::optional<harness::Ending> ending = RunXdotool(display(), arguments);
  std::ostringstream command;
  for (const std::string& argument : arguments) command << ' ' << argument;
  EXPECT_EQ(ending, harness::Ending::Exited(0)) << "xdotool" << command.str();
}

std::optional<FrameMatch> ProgramOnScreen::Look() {
  const std::optional<harness::RgbImage> shown = x_->Grab(window_, kInnerArea);
  if (!shown) return std::nullopt;
  return Frames().Nearest(*shown);
}

std::optional<int> ProgramOnScreen::ReadyFrame() {
  const std::optional<FrameMatch> match = Look();
  if (!match || !FrameCatalogue::Recognised(*match)) return std::nullopt;
  return match->frame;
}

std::optional<int> ProgramOnScreen::ShownFrame() {
  std::optional<FrameMatch> match;
  for (int look = 0; look < kLooksBeforeGivingUp; ++look) {
    match = Look();
    if (match && FrameCatalogue::Recognised(*match)) return match->frame;
    std::this_thread::sleep_for(kGrabInterval);
  }
  if (!match) {
    ADD_FAILURE() << "the window cannot be grabbed (is the program still running? "
                  << program_->Running() << ")";
    return std::nullopt;
  }
  const std::string path = FailureScreenshotPath();
  const std::optional<harness::RgbImage> screen = x_->Grab(window_, kClientArea);
  const bool written = screen && WriteScreenshot(path, *screen);
  ADD_FAILURE() << "the window shows none of the frames: nearest Image" << match->frame + 1
                << " at mean difference " << match->distance << "; screenshot "
                << (written ? "in " + path : "not written");
  return std::nullopt;
}

std::optional<int> ProgramOnScreen::GlimpsedFrame() {
  const harness::PixelRect& square = Frames().tellingSquare();
  const std::optional<harness::RgbImage> shown = x_->Grab(
      window_, {kInnerArea.x + square.x, kInnerArea.y + square.y, square.width, square.height});
  if (shown) {
    const FrameMatch match = Frames().Nearest(*shown, square.x, square.y);
    if (FrameCatalogue::Recognised(match)) return match.frame;
  }
  // A closer look, which says what is wrong.
  return ShownFrame();
}

std::optional<int> ProgramOnScreen::WaitForFrame(int frame) {
  std::optional<int> shown;
  harness::PollUntil(
      kPatience,
      [&] {
        shown = ShownFrame();
        return !shown || *shown == frame;
      },
      kGrabInterval);
  return shown;
}

std::optional<int> ProgramOnScreen::WaitUntilStill() {
  std::optional<int> still;
  std::optional<int> candidate;
  auto since = std::chrono::steady_clock::now();
  int grabs = 0;
  harness::PollUntil(
      kPatience,
      [&] {
        const std::optional<int> shown = ShownFrame();
        if (!shown) return true;
        const auto now = std::chrono::steady_clock::now();
        if (shown != candidate) {
          candidate = shown;
          since = now;
          grabs = 0;
        }
        if (++grabs >= kStillGrabs && now - since >= kStillFor) still = candidate;
        return still.has_value();
      },
      kGrabInterval);
  return still;
}

std::optional<int> ProgramOnScreen::HeldFrame(int frame, milliseconds watch) {
  std::optional<int> seen = frame;
  const auto end = std::chrono::steady_clock::now() + watch;
  while (seen == frame && std::chrono::steady_clock::now() < end) {
    seen = ShownFrame();
    std::this_thread::sleep_for(kGrabInterval);
  }
  return seen;
}

RunSample ProgramOnScreen::SampleRun(int changes) {
  RunSample run;
  std::optional<int> previous;
  harness::PollUntil(
      kPatience,
      [&] {
        const std::optional<int> shown = GlimpsedFrame();
        if (!shown) return true;
        const int steps = previous ? StepsForward(*previous, *shown) : 0;
        if (steps >= 1 && steps <= 11) ++run.forward;
        if (steps >= 13) ++run.backward;
        previous = shown;
        return run.changes() >= changes;
      },
      milliseconds(0));
  return run;
}

std::string ProgramOnScreen::ProgramStderr() const {
  std::ifstream in(stderrPath_);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace quenvale::e2e
