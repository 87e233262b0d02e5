// Each target is a ratio to a reference measured in the same run, never an absolute time.
#include "bench/targets.h"

#include <cmath>
#include <optional>
#include <string>

#include "bench/in_turn.h"
#include "bench/showing_benchmarks.h"
#include "bench/statistics.h"
#include "window/window_services.h"

namespace quenvale::bench {

namespace {

// Start-up may cost a tenth more than the floor: the bare window program, with one frame to
// decode and none of the session's optional work, timed in turn with it in every round.
constexpr double kStartupOverFloor = 1.10;
// A pass may cost a fifth more than sending the frame's pixels alone.
constexpr double kPassOverBarePush = 1.2;
// Showing the picture already there may cost this share of a pass that shows a new one.
constexpr double kSamePictureShare = 0.02;
// The count's time per step may drift this far between a short and a long count.
constexpr double kLinearityTolerance = 0.10;
// Peak memory may exceed the floor program's by all frames' pixels plus this much.
constexpr double kFramePixelBytes = kImageHolderCount * 1024.0 * 768.0 * 4.0;
constexpr double kMemorySlackBytes = 8.0 * 1024 * 1024;

// The medians of an in-turn benchmark. Here as for start-up and memory, a ratio is the median of
// each repetition's or round's own ratio, which need not be the ratio of the two medians beside it.
struct InTurn {
  double figure;
  double reference;
  double ratio;
};

std::optional<InTurn> InTurnMedians(const MedianReporter& medians, const std::string& benchmark) {
  const std::optional<double> figure = medians.MedianCounter(benchmark, kFigureSeconds);
  const std::optional<double> reference = medians.MedianCounter(benchmark, kReferenceSeconds);
  const std::optional<double> ratio = medians.MedianCounter(benchmark, kRatio);
  if (!figure || !reference || !ratio) return std::nullopt;
  return InTurn{*figure, *reference, *ratio};
}

// Each round's figure over the reference of the same round (plus `extra`), as the two ran side by
// side; the median of those.
double MedianRatio(const std::vector<double>& figure, const std::vector<double>& reference,
                   double extra = 0) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < figure.size() && i < reference.size(); ++i) {
    ratios.push_back(figure[i] / (reference[i] + extra));
  }
  return Median(ratios);
}

}  // namespace

std::vector<TableRow> StartupRows(const StartupSamples& samples) {
  const double floor = Median(samples.floorSeconds);
  const std::string reference = "floor, timed in turn " + FormatSeconds(floor);
  const double ratio = MedianRatio(samples.programSeconds, samples.floorSeconds);
  std::vector<TableRow> rows = {
      {.figure = "1 Start-up, launch to first frame",
       .value = FormatSeconds(Median(samples.programSeconds)),
       .reference = reference,
       .ratio = FormatFixed(ratio, 2),
       .target = "<= " + FormatFixed(kStartupOverFloor, 2),
       .holds = ratio <= kStartupOverFloor},
      {.figure = "1 floor: bare SDL window, one frame, no bus, no compose table",
       .value = FormatSeconds(floor)},
      {.figure = "1 the same bare SDL window, as a user starts it",
       .value = FormatSeconds(Median(samples.bareSeconds)),
       .reference = reference,
       .ratio = FormatFixed(MedianRatio(samples.bareSeconds, samples.floorSeconds), 2)},
  };
  TableRow viewer{.figure = "1 peer: feh showing Image1"};
  if (samples.viewerSeconds.empty()) {
    viewer.value = "not installed";
  } else {
    viewer.value = FormatSeconds(Median(samples.viewerSeconds));
    viewer.reference = reference;
    viewer.ratio = FormatFixed(MedianRatio(samples.viewerSeconds, samples.floorSeconds), 2);
  }
  rows.push_back(std::move(viewer));
  return rows;
}

std::vector<TableRow> ShowingRows(const MedianReporter& medians) {
  std::vector<TableRow> rows;
  if (const std::optional<InTurn> pass =
          InTurnMedians(medians, ShowingBenchmarks::kNewPictureBesideBarePush)) {
    rows.push_back({.figure = "2 Pass, new picture, k < 0",
                    .value = FormatSeconds(pass->figure),
                    .reference = "bare frame push, timed in turn " + FormatSeconds(pass->reference),
                    .ratio = FormatFixed(pass->ratio, 2),
                    .target = "<= " + FormatFixed(kPassOverBarePush, 2),
                    .holds = pass->ratio <= kPassOverBarePush});
  }
  if (const std::optional<InTurn> same =
          InTurnMedians(medians, ShowingBenchmarks::kSamePictureBesideNewPicture)) {
    rows.push_back(
        {.figure = "2 Pass, same picture again, k < 0",
         .value = FormatSeconds(same->figure),
         .reference = "pass, new picture, timed in turn " + FormatSeconds(same->reference),
         .ratio = FormatFixed(100 * same->ratio, 2) + " %",
         .target = "<= " + FormatFixed(100 * kSamePictureShare, 0) + " %",
         .holds = same->ratio <= kSamePictureShare});
  }
  return rows;
}

std::vector<TableRow> CountRows(const MedianReporter& medians,
                                const std::vector<CountPair>& pairs) {
  std::vector<TableRow> rows;
  for (const CountPair& pair : pairs) {
    const std::optional<InTurn> count = InTurnMedians(medians, pair.benchmark);
    if (!count) continue;
    TableRow row{.figure = pair.figure,
                 .value = FormatSeconds(count->figure),
                 .reference = pair.reference + ", timed in turn " + FormatSeconds(count->reference),
                 .ratio = FormatFixed(count->ratio, pair.linearity ? 3 : 1)};
    if (pair.linearity) {
      row.target = FormatFixed(1 - kLinearityTolerance, 2) + " .. " +
                   FormatFixed(1 + kLinearityTolerance, 2);
      row.holds = std::abs(count->ratio - 1) <= kLinearityTolerance;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<TableRow> MemoryRows(const StartupSamples& samples) {
  const double program = Median(samples.programPeakBytes);
  const double floor = Median(samples.floorPeakBytes);
  const double budget = floor + kFramePixelBytes + kMemorySlackBytes;
  const double ratio = MedianRatio(samples.programPeakBytes, samples.floorPeakBytes,
                                   kFramePixelBytes + kMemorySlackBytes);
  return {
      {.figure = "4 Peak resident memory, animating",
       .value = FormatMebibytes(program),
       .reference = "floor " + FormatMebibytes(floor) + " + 24 frames " +
                    FormatMebibytes(kFramePixelBytes) + " + " + FormatMebibytes(kMemorySlackBytes) +
                    " = " + FormatMebibytes(budget),
       .ratio = FormatFixed(ratio, 2),
       .target = "<= 1.00",
       .holds = ratio <= 1},
  };
}

}  // namespace quenvale::bench
