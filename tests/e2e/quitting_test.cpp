// The ways the program ends: Esc, a double-click, a close request from the window manager, and a
// start with no display to open its window on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "harness/poll_until.h"
#include "tests/e2e/program_on_screen.h"

namespace quenvale::e2e {
namespace {

class QuittingTest;

struct Quit {
  const char* name;
  void (*give)(QuittingTest& test);
};

void PrintTo(const Quit& quit, std::ostream* out) {
  *out << quit.name;
}

class QuittingTest : public ProgramOnScreen, public ::testing::WithParamInterface<Quit> {
 public:
  void PressEscape() { Key("Escape"); }
  void DoubleClick() {
    MovePointerTo(500, 400);
    Xdotool({"click", "--repeat", "2", "--delay", "50", "1"});
  }
  // What a window manager sends when the viewer closes the window from its frame.
  void RequestClose() {
    ASSERT_TRUE(x().AcceptsDeleteRequests(window()));
    x().SendDeleteRequest(window());
  }
  // The state the program is in makes no difference to how it ends.
  void StopThenPressEscape() {
    Key("slash");
    ASSERT_TRUE(WaitUntilStill());
    PressEscape();
  }
  void InHoldModeDoubleClick() {
    MovePointerTo(500, 400);
    Click();
    MovePointerTo(500, 450);
    ASSERT_TRUE(WaitUntilStill());
    // Another place, so the first click and this pair make no triple click.
    MovePointerTo(700, 300);
    Xdotool({"click", "--repeat", "2", "--delay", "50", "1"});
  }
};

TEST_P(QuittingTest, EndsWithStatusZeroAndNoMessage) {
  GetParam().give(*this);
  const std::optional<harness::Ending> ending = WaitForEnd();
  ASSERT_TRUE(ending) << "still running";
  EXPECT_EQ(*ending, harness::Ending::Exited(0));
  EXPECT_EQ(ProgramStderr(), "");
  // The server drops the window of a client that has gone, once it has seen it go.
  EXPECT_TRUE(harness::PollUntil(kPatience, [&] { return x().NamedTopLevelWindows().empty(); }))
      << "its window stayed";
}

INSTANTIATE_TEST_SUITE_P(
    , QuittingTest,
    ::testing::Values(Quit{"Escape", [](QuittingTest& t) { t.PressEscape(); }},
                      Quit{"DoubleClick", [](QuittingTest& t) { t.DoubleClick(); }},
                      Quit{"CloseRequest", [](QuittingTest& t) { t.RequestClose(); }},
                      Quit{"EscapeWhenStopped", [](QuittingTest& t) { t.StopThenPressEscape(); }},
                      Quit{"DoubleClickInHoldMode",
                           [](QuittingTest& t) { t.InHoldModeDoubleClick(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a display the program cannot open its window: it says so in one line and fails.
struct NoDisplay {
  const char* name;
  std::optional<std::string> display;  // nothing: DISPLAY unset
};

void PrintTo(const NoDisplay& noDisplay, std::ostream* out) {
  *out << noDisplay.name;
}

class NoDisplayTest : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(NoDisplayTest, FailsWithOneLineOnStderr) {
  char stderrPath[] = "/tmp/quenvale-e2e-nodisplay-XXXXXX";
  const int fd = mkstemp(stderrPath);
  ASSERT_GE(fd, 0);
  close(fd);

  harness::Launch launch;
  launch.argv = {ProgramPath()};
  launch.environment["DISPLAY"] = GetParam().display;
  launch.environment["WAYLAND_DISPLAY"] = std::nullopt;
  launch.environment["SDL_VIDEODRIVER"] = std::nullopt;
  launch.stderrPath = stderrPath;
  launch.stdoutPath = "/dev/null";
  std::string error;
  std::optional<harness::ChildProcess> program = harness::ChildProcess::Start(launch, error);
  ASSERT_TRUE(program) << error;
  const std::optional<harness::Ending> ending = program->WaitForEnd(kPatience);

  std::ifstream in(stderrPath);
  std::ostringstream text;
  text << in.rdbuf();
  unlink(stderrPath);
  const std::string message = text.str();

  ASSERT_TRUE(ending) << "it kept running";
  EXPECT_TRUE(ending->exited && ending->status != 0) << Describe(*ending);
  EXPECT_EQ(message.find('\n'), message.size() - 1) << "not one line:\n" << message;
  EXPECT_EQ(message.rfind("quenvale: ", 0), 0u) << message;
  EXPECT_GT(message.size(), std::string("quenvale: \n").size()) << "no reason given";
}

INSTANTIATE_TEST_SUITE_P(, NoDisplayTest,
                         ::testing::Values(NoDisplay{"Unset", std::nullopt},
                                           NoDisplay{"NoServerThere", ":65000"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenvale::e2e
