// The soak: the real program under a long stream of random keys, pointer movements and clicks,
// bursts of hundreds of events included; afterwards it still answers its keys, its memory has not
// grown, and Esc still ends it cleanly.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "tests/e2e/program_on_screen.h"
#include "tests/e2e/xtest_input.h"

namespace quenvale::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// About a minute in CI; QUENVALE_SOAK_SECONDS asks for a longer (or shorter) run.
seconds SoakDuration() {
  const char* text = std::getenv("QUENVALE_SOAK_SECONDS");
  return seconds(text != nullptr ? std::atoi(text) : 60);
}

// A fresh random sequence each run, or again the one of a reported seed (QUENVALE_SOAK_SEED). The
// program's timing differs from run to run all the same.
unsigned SoakSeed() {
  const char* text = std::getenv("QUENVALE_SOAK_SEED");
  return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10))
                         : std::random_device{}();
}

// Memory is compared from this point on: by then start-up is over and every queue the input goes
// through has met the largest bursts.
constexpr seconds kSettling(5);
constexpr long kMostGrowthKib = 1024;

// The average input rate: far beyond any viewer's hands and mouse, yet well inside what the
// program reads on a slow machine (some ten thousand events a second here, most of the cost in
// the window system's key translation). Faster input only piles up unread, and that backlog,
// not the program, would be what the memory figure measures.
constexpr double kEventsPerSecond = 1500;
constexpr int kLargestBurst = 600;  // actions, some 1,500 events

// Random viewer input. Clicks alternate between the window's left and right thirds, so no two
// presses in a row come near each other and none pair into a double-click (which would end the
// program), however late the program reads them.
class RandomViewer {
 public:
  RandomViewer(XTestInput& input, unsigned seed) : input_(input), random_(seed) {}

  // One action: a key (never Esc), a pointer movement (now and then off the window) or a click.
  void Act() {
    const int pick = Uniform(0, 99);
    if (pick < 55) {
      TypeSomething();
    } else if (pick < 97) {
      input_.MoveTo(Uniform(0, 1100), Uniform(0, 800));
      ++events_;
    } else {
      const bool left = clickOnLeft_;
      clickOnLeft_ = !clickOnLeft_;
      input_.MoveTo(left ? Uniform(10, 330) : Uniform(690, 1010), Uniform(10, 725));
      input_.ClickLeft();
      events_ += 3;
      ++clicks_;
    }
  }

  // Mostly a few actions at a time, sometimes a burst of hundreds in one flush, which reaches
  // the program between two of its passes.
  void Round() {
    const int actions = Uniform(0, 19) == 0 ? Uniform(200, kLargestBurst) : Uniform(1, 6);
    Actions(actions);
  }
  void LargestBurst() { Actions(kLargestBurst); }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  long events() const { return events_; }
  long clicks() const { return clicks_; }
  long bursts() const { return bursts_; }

 private:
  void TypeSomething() {
    // Printable ASCII, all seven command characters among them; now and then a key that yields a
    // control character the program ignores.
    const int pick = Uniform(0, 99);
    const KeySym other[] = {XK_Return, XK_Tab, XK_BackSpace};
    events_ += pick < 95 ? input_.Type(static_cast<char>(Uniform(0x20, 0x7E)))
                         : input_.Tap(other[Uniform(0, 2)]);
  }

  void Actions(int count) {
    for (int i = 0; i < count; ++i) Act();
    input_.Flush();
    if (count >= 200) ++bursts_;
  }

  XTestInput& input_;
  std::mt19937 random_;
  bool clickOnLeft_ = true;
  long events_ = 0, clicks_ = 0, bursts_ = 0;
};

using SoakTest = ProgramOnScreen;

TEST_F(SoakTest, RandomInputLeavesItResponsiveWithFlatMemory) {
  const seconds duration = SoakDuration();
  ASSERT_GT(duration, kSettling) << "QUENVALE_SOAK_SECONDS must exceed " << kSettling.count();
  const unsigned seed = SoakSeed();
  RecordProperty("seed", std::to_string(seed));

  std::optional<harness::XConnection> inputConnection = harness::XConnection::Open(display());
  ASSERT_TRUE(inputConnection);
  XTestInput input(inputConnection->display());
  RandomViewer viewer(input, seed);

  const auto start = Clock::now();
  long baselineKib = -1;
  while (Clock::now() - start < duration && program().Running()) {
    const bool settling = Clock::now() - start < kSettling;
    if (!settling && baselineKib < 0) baselineKib = program().ResidentKib().value_or(-1);
    // While settling, only the largest bursts, so that they have been met before the baseline.
    if (settling) {
      viewer.LargestBurst();
    } else {
      viewer.Round();
    }
    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(viewer.events() / kEventsPerSecond)));
  }
  const double soakedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long endKib = program().ResidentKib().value_or(-1);
  ASSERT_TRUE(program().Running()) << "the program ended during the soak with "
                                   << Describe(*program().WaitForEnd(milliseconds(0)))
                                   << "; stderr: " << ProgramStderr() << "; seed " << seed;

  std::cout << "soak: " << viewer.events() << " events (" << viewer.clicks() << " clicks, "
            << viewer.bursts() << " bursts of 200 to 600 actions) in " << soakedSeconds << " s, "
            << static_cast<long>(viewer.events() / soakedSeconds) << " events/s; resident "
            << baselineKib << " KiB after " << kSettling.count() << " s, " << endKib
            << " KiB at the end (growth " << endKib - baselineKib << " KiB); seed " << seed << "\n";
  RecordProperty("events", std::to_string(viewer.events()));
  RecordProperty("growth_kib", std::to_string(endKib - baselineKib));

  ASSERT_GT(baselineKib, 0);
  ASSERT_GT(endKib, 0);
  EXPECT_LT(endKib - baselineKib, kMostGrowthKib);

  // Still answering: "/" stops it, "*" steps one frame on, Esc ends it.
  Key("slash");
  const std::optional<int> stopped = WaitUntilStill();
  ASSERT_TRUE(stopped);
  Key("asterisk");
  const int next = FrameAfter(*stopped, 1);
  ASSERT_EQ(WaitForFrame(next), next);
  ASSERT_EQ(HeldFrame(next), next);
  Key("Escape");
  const std::optional<harness::Ending> ending = WaitForEnd();
  ASSERT_TRUE(ending) << "Esc did not end it";
  EXPECT_EQ(*ending, harness::Ending::Exited(0));
}

}  // namespace
}  // namespace quenvale::e2e
