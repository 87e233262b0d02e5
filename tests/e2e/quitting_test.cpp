// The ways the program ends: Esc, a double-click, a close request from the window manager, a stop
// signal, the window destroyed under it, and a start that cannot succeed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>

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
  // Ctrl+C in the terminal it was started from, or `kill`.
  void Signal(int signal) { ASSERT_EQ(kill(program().pid(), signal), 0); }
  // Another client destroys the window outright, without asking.
  void DestroyTheWindow() { Xdotool({"windowclose", std::to_string(window())}); }
  // Stopped, so that the program sends its window nothing more that could fail.
  void StopThenDestroyTheWindow() {
    Key("slash");
    ASSERT_TRUE(WaitUntilStill());
    DestroyTheWindow();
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
    ::testing::Values(
        Quit{"Escape", [](QuittingTest& t) { t.PressEscape(); }},
        Quit{"DoubleClick", [](QuittingTest& t) { t.DoubleClick(); }},
        Quit{"CloseRequest", [](QuittingTest& t) { t.RequestClose(); }},
        Quit{"EscapeWhenStopped", [](QuittingTest& t) { t.StopThenPressEscape(); }},
        Quit{"DoubleClickInHoldMode", [](QuittingTest& t) { t.InHoldModeDoubleClick(); }},
        Quit{"Interrupted", [](QuittingTest& t) { t.Signal(SIGINT); }},
        Quit{"Terminated", [](QuittingTest& t) { t.Signal(SIGTERM); }},
        Quit{"WindowDestroyed", [](QuittingTest& t) { t.DestroyTheWindow(); }},
        Quit{"WindowDestroyedWhenStopped", [](QuittingTest& t) { t.StopThenDestroyTheWindow(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A start that cannot succeed ends with one line on stderr that names the cause, and status 1.
struct StartFailure {
  const char* name;
  harness::XvfbSettings server;  // a depth of 0: no server
  std::map<std::string, std::optional<std::string>> environment;
  const char* cause;  // a part of the message that names the cause
  // What happens to the server once the program has been started; nothing when null.
  void (*meanwhile)(harness::XvfbServer& server) = nullptr;
};

void PrintTo(const StartFailure& failure, std::ostream* out) {
  *out << failure.name;
}

harness::XvfbSettings Screen(int depth, std::string authFile = "") {
  harness::XvfbSettings settings;
  settings.depth = depth;
  settings.authFile = std::move(authFile);
  return settings;
}
const harness::XvfbSettings kNoServer = Screen(0);

// An authorisation file with one cookie that the test never hands to the program.
std::string CookieFile() {
  static const std::string path = [] {
    std::string file = "/tmp/quenvale-e2e-auth-" + std::to_string(getpid());
    std::ofstream out(file, std::ios::binary);
    const auto field = [&out](const std::string& bytes) {
      out.put(static_cast<char>(bytes.size() >> 8)).put(static_cast<char>(bytes.size() & 0xFF));
      out << bytes;
    };
    out.put('\xFF').put('\xFF');  // any address family
    field("");
    field("");  // any display number
    field("MIT-MAGIC-COOKIE-1");
    field(std::string(16, '\x5A'));
    return file;
  }();
  return path;
}

class StartFailureTest : public ::testing::TestWithParam<StartFailure> {};

TEST_P(StartFailureTest, EndsWithOneLineThatNamesTheCause) {
  const StartFailure& failure = GetParam();
  std::optional<harness::XvfbServer> server;
  std::string error;
  if (failure.server.depth != 0) {
    harness::XvfbSettings settings = failure.server;
    if (settings.authFile == "cookie") settings.authFile = CookieFile();
    server = harness::XvfbServer::Start(settings, error);
    ASSERT_TRUE(server) << error;
  }

  char stderrPath[] = "/tmp/quenvale-e2e-startfailure-XXXXXX";
  const int fd = mkstemp(stderrPath);
  ASSERT_GE(fd, 0);
  close(fd);

  harness::Launch launch;
  launch.argv = {ProgramPath()};
  launch.environment["DISPLAY"] = server ? std::optional(server->display()) : std::nullopt;
  launch.environment["WAYLAND_DISPLAY"] = std::nullopt;
  launch.environment["SDL_VIDEODRIVER"] = std::nullopt;
  for (const auto& [name, value] : failure.environment) launch.environment[name] = value;
  launch.stderrPath = stderrPath;
  launch.stdoutPath = "/dev/null";
  std::optional<harness::ChildProcess> program = harness::ChildProcess::Start(launch, error);
  ASSERT_TRUE(program) << error;
  if (failure.meanwhile != nullptr) failure.meanwhile(*server);
  const std::optional<harness::Ending> ending = program->WaitForEnd(kPatience);

  std::ifstream in(stderrPath);
  std::ostringstream text;
  text << in.rdbuf();
  unlink(stderrPath);
  const std::string message = text.str();

  ASSERT_TRUE(ending) << "it kept running";
  EXPECT_EQ(*ending, harness::Ending::Exited(1));
  EXPECT_EQ(message.find('\n'), message.size() - 1) << "not one line:\n" << message;
  EXPECT_EQ(message.rfind("quenvale: ", 0), 0u) << message;
  EXPECT_NE(message.find(failure.cause), std::string::npos) << message;
}

// The server stops answering while the program connects and starts, and then goes for good.
void FreezeThenEnd(harness::XvfbServer& server) {
  ASSERT_EQ(kill(server.process().pid(), SIGSTOP), 0);
  std::this_thread::sleep_for(milliseconds(300));
  ASSERT_EQ(kill(server.process().pid(), SIGKILL), 0);
}

INSTANTIATE_TEST_SUITE_P(
    , StartFailureTest,
    ::testing::Values(StartFailure{"NoDisplaySet", kNoServer, {}, "no display found"},
                      StartFailure{
                          "NoServerThere", kNoServer, {{"DISPLAY", ":65000"}}, "cannot connect"},
                      StartFailure{"AuthorizationRefused",
                                   Screen(24, "cookie"),
                                   {{"XAUTHORITY", "/nonexistent"}},
                                   "refused the connection: Authorization required"},
                      StartFailure{"EightBitScreen", Screen(8), {}, "colour depth of 8 bits"},
                      StartFailure{"VideoDriverShowingNoWindow",
                                   Screen(24),
                                   {{"SDL_VIDEODRIVER", "dummy"}},
                                   "\"dummy\" shows no window"},
                      StartFailure{"ServerGoneDuringStart",
                                   Screen(24),
                                   {},
                                   "the X server",
                                   [](harness::XvfbServer& server) { FreezeThenEnd(server); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenvale::e2e
