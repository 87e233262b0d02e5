// The probe over the harness's X connection: finds the window by its owner and reads back single
// rows of it, then the whole picture area once.
#include "bench/frame_probe.h"

#include <stdexcept>
#include <thread>

#include "harness/x_connection.h"

namespace quenvale::bench {

namespace {

// Rows read in each poll: one per third of the picture, so that a window painted from the top
// down does not pass before its lower part is there.
constexpr int kRowsPerPoll = 3;

std::unique_ptr<harness::XConnection> Connect(const std::string& display) {
  std::optional<harness::XConnection> x = harness::XConnection::Open(display);
  if (!x) throw std::runtime_error("cannot connect to X display " + display);
  return std::make_unique<harness::XConnection>(std::move(*x));
}

}  // namespace

FrameProbe::FrameProbe(const std::string& display, const KnownFrames& frames)
    : x_(Connect(display)), frames_(frames) {}

FrameProbe::~FrameProbe() = default;

const std::vector<int>& FrameProbe::RowsFor(int height) {
  auto [rows, added] = rowsByHeight_.try_emplace(height);
  if (added) rows->second = frames_.TellingRows(kRowsPerPoll, height);
  return rows->second;
}

bool FrameProbe::OwnedBy(unsigned long window, const WindowOwner& owner) {
  return x_->PidOf(window) == owner.pid ||
         (!owner.windowClass.empty() && x_->ClassOf(window) == owner.windowClass);
}

unsigned long FrameProbe::WindowOf(const WindowOwner& owner) {
  for (const Window window : x_->ViewableTopLevelWindows()) {
    if (OwnedBy(window, owner)) return window;
  }
  return 0;
}

FrameProbe::Sight FrameProbe::LookAtRows(unsigned long window, const PictureArea& area,
                                         Clock::time_point& seen) {
  const std::vector<int>& rows = RowsFor(area.height);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::optional<harness::RgbImage> row =
        x_->Grab(window, {area.x, area.y + rows[i], area.width, 1});
    if (!row) return Sight::kNoWindow;
    if (i == 0) seen = Clock::now();
    if (!frames_.RowIsAFrame(row->at(0, 0), rows[i], area.width)) return Sight::kNoFrame;
  }
  return Sight::kFrame;
}

bool FrameProbe::WholeAreaShowsFrame(unsigned long window, const PictureArea& area) {
  const std::optional<harness::RgbImage> whole = x_->Grab(window, area);
  return whole && frames_.AreaIsAFrame(*whole);
}

void FrameProbe::PauseBetweenPolls() {
  // A poll before the frame costs one round trip of a single row; this pause keeps the probe's
  // share of the server small beside the program's own requests while still resolving a fraction
  // of a millisecond.
  std::this_thread::sleep_for(std::chrono::microseconds(250));
}

void FrameProbe::WaitUntilGone(const WindowOwner& owner, Clock::time_point deadline) {
  while (Clock::now() < deadline && WindowOf(owner) != 0) PauseBetweenPolls();
}

}  // namespace quenvale::bench
