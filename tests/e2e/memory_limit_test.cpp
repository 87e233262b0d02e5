// The program started under address-space limits, as a user's `ulimit -v` sets them: at every
// limit it either comes up and runs, or ends with one line that says what failed and status 1.
// No limit makes it die of a signal or leave without a word.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "harness/poll_until.h"
#include "tests/e2e/program_on_screen.h"

namespace quenvale::e2e {
namespace {

// Limits that certainly leave no room to start, and certainly leave enough.
constexpr long kTooTightKib = 64 * 1024;
constexpr long kAmpleKib = 1024 * 1024;
// Just below the least limit that lets the program run, each allocation in turn is the one that
// fails: that stretch is swept finely, since some ways of failing hold for a few hundred KiB only.
constexpr long kSweptBelowKib = 10 * 1024;
constexpr long kSweepStepKib = 128;
// A start that gets this far without ending has its window and its frames.
constexpr milliseconds kRunningAfter(800);

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class MemoryLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    server_ = harness::XvfbServer::Start(1280, 1024, error);
    ASSERT_TRUE(server_) << error;
    char path[] = "/tmp/quenvale-e2e-limit-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    stderrPath_ = path;
  }
  void TearDown() override {
    if (!stderrPath_.empty()) unlink(stderrPath_.c_str());
  }

  // Starts the program under `limitKib` of address space. True when it runs; otherwise checks
  // that it ended as a failed start must.
  bool RunsUnder(long limitKib) {
    SCOPED_TRACE("ulimit -v " + std::to_string(limitKib));
    harness::Launch launch;
    launch.argv = {"/bin/sh", "-c", "ulimit -v " + std::to_string(limitKib) + " && exec \"$0\"",
                   ProgramPath()};
    launch.environment["DISPLAY"] = server_->display();
    launch.environment["SDL_VIDEODRIVER"] = std::nullopt;
    launch.environment["WAYLAND_DISPLAY"] = std::nullopt;
    launch.stderrPath = stderrPath_;
    launch.stdoutPath = "/dev/null";
    std::string error;
    std::optional<harness::ChildProcess> program = harness::ChildProcess::Start(launch, error);
    EXPECT_TRUE(program) << error;
    if (!program) return false;
    const std::optional<harness::Ending> ending = program->WaitForEnd(kRunningAfter);
    if (!ending) {
      program->Stop(seconds(2));
      return true;
    }
    const std::string message = ReadAll(stderrPath_);
    EXPECT_EQ(*ending, harness::Ending::Exited(1)) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "not one line:\n" << message;
    EXPECT_EQ(message.rfind("quenvale: ", 0), 0u) << message;
    return false;
  }

  std::optional<harness::XvfbServer> server_;
  std::string stderrPath_;
};

TEST_F(MemoryLimitTest, EveryLimitEitherRunsOrEndsWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitized program sets terabytes of address space aside for its own "
                  "bookkeeping, so no address-space limit says anything about it";
#endif
  ASSERT_FALSE(RunsUnder(kTooTightKib));
  ASSERT_TRUE(RunsUnder(kAmpleKib));
  // The least limit it runs under, to within one sweep step.
  long tight = kTooTightKib, ample = kAmpleKib;
  while (ample - tight > kSweepStepKib && !HasFailure()) {
    const long middle = (tight + ample) / 2;
    (RunsUnder(middle) ? ample : tight) = middle;
  }
  for (long limit = ample - kSweptBelowKib; limit < ample && !HasFailure();
       limit += kSweepStepKib) {
    RunsUnder(limit);
  }
}

}  // namespace
}  // namespace quenvale::e2e
