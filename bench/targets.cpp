// Each target is a ratio to a reference measured in the same run, never an absolute time.
#include "bench/targets.h"

#include <cmath>
#include <optional>
#include <string>

#include "bench/showing_benchmarks.h"
#include "bench/statistics.h"
#include "window/window_services.h"

namespace quenvale::bench {

namespace {

// Start-up may cost a quarter more than the bare window, plus a quarter of decoding on one core:
// the decoding is to overlap with opening the window, on several threads.
constexpr double kBareShare = 1.25;
constexpr double kDecodeShare = 0.25;
// A pass may cost a fifth more than sending the frame's pixels alone.
constexpr double kPassOverBarePush = 1.2;
// Showing the picture already there may cost this share of a pass that shows a new one.
constexpr double kSamePictureShare = 0.02;
// The count's time per step may drift this far between a short and a long count.
constexpr double kLinearityTolerance = 0.10;
// Peak memory may exceed the bare program's by all frames' pixels plus this much.
constexpr double kFramePixelBytes = kImageHolderCount * 1024.0 * 768.0 * 4.0;
constexpr double kMemorySlackBytes = 8.0 * 1024 * 1024;

std::string Times(double factor) {
  return FormatFixed(factor, 2) + " x ";
}

}  // namespace

std::vector<TableRow> StartupRows(const StartupSamples& samples) {
  const double program = Median(samples.programSeconds);
  const double bare = Median(samples.bareSeconds);
  const double decode = Median(samples.decodeSeconds);
  const double budget = kBareShare * bare + kDecodeShare * decode;
  return {
      {.figure = "1 Start-up, launch to first frame",
       .value = FormatSeconds(program),
       .reference =
           Times(kBareShare) + "(a) + " + Times(kDecodeShare) + "(b) = " + FormatSeconds(budget),
       .ratio = FormatFixed(program / budget, 2),
       .target = "<= 1.00",
       .holds = program <= budget},
      {.figure = "1 (a) bare SDL window, one frame", .value = FormatSeconds(bare)},
      {.figure = "1 (b) 24 frames decoded on one thread, fresh memory",
       .value = FormatSeconds(decode)},
  };
}

std::vector<TableRow> ShowingRows(const MedianReporter& medians) {
  const std::optional<double> newPicture =
      medians.MedianSeconds(ShowingBenchmarks::kPassNewPicture);
  const std::optional<double> samePicture =
      medians.MedianSeconds(ShowingBenchmarks::kPassSamePicture);
  const std::optional<double> barePush = medians.MedianSeconds(ShowingBenchmarks::kBareFramePush);
  std::vector<TableRow> rows;
  if (newPicture && barePush) {
    rows.push_back({.figure = "2 Pass, new picture, k < 0",
                    .value = FormatSeconds(*newPicture),
                    .reference = "bare frame push " + FormatSeconds(*barePush),
                    .ratio = FormatFixed(*newPicture / *barePush, 2),
                    .target = "<= " + FormatFixed(kPassOverBarePush, 2),
                    .holds = *newPicture <= kPassOverBarePush * *barePush});
  }
  if (samePicture && newPicture) {
    rows.push_back({.figure = "2 Pass, same picture again, k < 0",
                    .value = FormatSeconds(*samePicture),
                    .reference = "pass, new picture " + FormatSeconds(*newPicture),
                    .ratio = FormatFixed(100 * *samePicture / *newPicture, 2) + " %",
                    .target = "<= " + FormatFixed(100 * kSamePictureShare, 0) + " %",
                    .holds = *samePicture <= kSamePictureShare * *newPicture});
  }
  return rows;
}

std::vector<TableRow> CountRows(const MedianReporter& medians, const CountBenchmarks& counts) {
  const auto perStep = [&medians](const std::string& benchmark,
                                  long steps) -> std::optional<double> {
    const std::optional<double> seconds = medians.MedianSeconds(benchmark);
    if (!seconds) return std::nullopt;
    return *seconds / static_cast<double>(steps);
  };
  std::vector<TableRow> rows;
  for (const CountCase& c : counts.counts) {
    const std::optional<double> step = perStep(c.benchmark, c.steps);
    const std::optional<double> plain = perStep(c.plainLoop, c.steps);
    if (!step || !plain) continue;
    rows.push_back({.figure = "3 Count, " + c.typeName + " k = " + c.kText + ", per step",
                    .value = FormatSeconds(*step),
                    .reference = "volatile int loop " + FormatSeconds(*plain),
                    .ratio = FormatFixed(*step / *plain, 1)});
  }
  // Linear in k: a step of a long count costs what a step of a short one does.
  for (const LinearityCase& c : counts.linearity) {
    const std::optional<double> shortStep =
        medians.MedianCounter(c.benchmark, LinearityCase::kShortStep);
    const std::optional<double> longStep =
        medians.MedianCounter(c.benchmark, LinearityCase::kLongStep);
    const std::optional<double> ratio = medians.MedianCounter(c.benchmark, LinearityCase::kRatio);
    if (!shortStep || !longStep || !ratio) continue;
    // The ratio is the median of each repetition's own ratio, which need not be the ratio of the
    // two medians beside it.
    rows.push_back(
        {.figure = "3 Count linear in k, " + c.typeName + ", per step at k = " + c.longText,
         .value = FormatSeconds(*longStep),
         .reference =
             "per step at k = " + c.shortText + ", timed in turn " + FormatSeconds(*shortStep),
         .ratio = FormatFixed(*ratio, 3),
         .target = FormatFixed(1 - kLinearityTolerance, 2) + " .. " +
                   FormatFixed(1 + kLinearityTolerance, 2),
         .holds = std::abs(*ratio - 1) <= kLinearityTolerance});
  }
  return rows;
}

std::vector<TableRow> MemoryRows(const StartupSamples& samples) {
  const double program = Median(samples.programPeakBytes);
  const double bare = Median(samples.barePeakBytes);
  const double budget = bare + kFramePixelBytes + kMemorySlackBytes;
  return {
      {.figure = "4 Peak resident memory, animating",
       .value = FormatMebibytes(program),
       .reference = "bare " + FormatMebibytes(bare) + " + 24 frames " +
                    FormatMebibytes(kFramePixelBytes) + " + " + FormatMebibytes(kMemorySlackBytes) +
                    " = " + FormatMebibytes(budget),
       .ratio = FormatFixed(program / budget, 2),
       .target = "<= 1.00",
       .holds = program <= budget},
  };
}

}  // namespace quenvale::bench
