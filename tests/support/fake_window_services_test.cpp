// The fake platform's own contract, which every window and lockstep test rests on: queued input
// comes in its event run and in order, a handler may queue more while a run delivers, input that
// an exception cut off is dropped, and the show observer sees each picture once it is shown.
#include "tests/support/fake_window_services.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quenvale::testing {
namespace {

InputEvent Key(char character) {
  return KeyPressEvent{static_cast<std::int16_t>(character)};
}

// Records each key as "run:character". Key 'n' queues key 'z' for the next run; key 'q' throws.
class RecordingWindow final : public WindowEvents {
 public:
  explicit RecordingWindow(FakeWindowServices& fake) : fake_(fake) { fake.Attach(*this); }

  void Activate() override { keys.push_back("activate"); }
  void Picture1_Click() override {}
  void Picture1_DblClick() override {}
  void Picture1_KeyPress(const std::int16_t& KeyAscii) override {
    keys.push_back(std::to_string(fake_.eventRuns()) + ":" + static_cast<char>(KeyAscii));
    if (KeyAscii == 'n') fake_.QueueForNextRun(Key('z'));
    if (KeyAscii == 'q') throw Interrupted{};
  }
  void Picture1_MouseMove(std::int16_t, std::int16_t, const float&, const float&) override {}

  struct Interrupted {};
  std::vector<std::string> keys;

 private:
  FakeWindowServices& fake_;
};

void RunEvents(FakeWindowServices& fake, int runs) {
  for (int i = 0; i < runs; ++i) fake.DoEvents();
}

TEST(FakeQueue, DeliversByRunThenInTheOrderQueued) {
  FakeWindowServices fake;
  RecordingWindow window(fake);
  fake.QueueForRun(3, Key('a'));
  fake.QueueForRun(2, Key('b'));
  const std::vector<InputEvent> more = {Key('c'), Key('d')};
  fake.QueueForRun(3, more);
  fake.QueueForRun(2, more);
  fake.QueueForNextRun(Key('e'));

  RunEvents(fake, 4);
  EXPECT_EQ(window.keys,
            (std::vector<std::string>{"1:e", "2:b", "2:c", "2:d", "3:a", "3:c", "3:d"}));
}

// Enough handlers queueing for the next run that the queue must grow while it delivers.
TEST(FakeQueue, TakesInputThatHandlersQueueWhileTheRunDelivers) {
  FakeWindowServices fake;
  RecordingWindow window(fake);
  const std::vector<InputEvent> keys(40, Key('n'));
  fake.QueueForRun(1, keys);
  fake.QueueForRun(2, Key('y'));

  RunEvents(fake, 2);
  ASSERT_EQ(window.keys.size(), 81u);
  EXPECT_EQ(window.keys[39], "1:n");
  EXPECT_EQ(window.keys[40], "2:y");  // queued before the run began, so first in run 2
  EXPECT_EQ(window.keys[41], "2:z");
  EXPECT_EQ(window.keys[80], "2:z");
}

TEST(FakeQueue, DropsWhatAnExceptionCutOffAndGoesOnWithLaterRuns) {
  FakeWindowServices fake;
  RecordingWindow window(fake);
  fake.QueueForRun(1, std::vector<InputEvent>{Key('a'), Key('q'), Key('b')});
  fake.QueueForRun(2, Key('c'));

  EXPECT_THROW(fake.DoEvents(), RecordingWindow::Interrupted);
  fake.DoEvents();
  fake.QueueForNextRun(Key('d'));
  fake.DoEvents();
  EXPECT_EQ(window.keys, (std::vector<std::string>{"1:a", "1:q", "2:c", "3:d"}));
}

TEST(FakeQueue, RefusesInputForARunThatIsOver) {
  FakeWindowServices fake;
  RecordingWindow window(fake);
  RunEvents(fake, 2);
  EXPECT_THROW(fake.QueueForRun(2, Key('a')), std::logic_error);
  EXPECT_THROW(fake.QueueForRun(1, std::vector<InputEvent>{Key('a')}), std::logic_error);
}

TEST(FakeCalls, KeepOnlyTheLastWhenAsked) {
  FakeWindowServices fake;
  RecordingWindow window(fake);
  fake.DoEvents();
  fake.KeepOnlyLastCall();
  fake.ShowInPicture1(fake.PictureOf(ImageHolder::Image3));
  EXPECT_EQ(fake.calls(), (std::vector<std::string>{"show 3"}));
  EXPECT_EQ(fake.shownHolders(), (std::vector<int>{3}));  // the pictures shown are all kept
}

TEST(FakeShowObserver, SeesEachPictureOnceItIsShown) {
  FakeWindowServices fake;
  std::vector<int> seen;
  fake.SetShowObserver([&] { seen.push_back(fake.lastShownFrame()); });
  fake.ShowInPicture1(fake.PictureOf(ImageHolder::Image5));
  fake.SetShowFails(true);
  fake.ShowInPicture1(fake.PictureOf(ImageHolder::Image6));
  EXPECT_EQ(seen, (std::vector<int>{4}));  // frame index 4, and nothing for the failed show
}

}  // namespace
}  // namespace quenvale::testing
