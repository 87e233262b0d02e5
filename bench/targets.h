// The targets: every measured figure set beside its reference as a row of the result table.
#pragma once

#include <vector>

#include "bench/count_benchmarks.h"
#include "bench/median_reporter.h"
#include "bench/result_table.h"
#include "bench/startup_rounds.h"

namespace quenvale::bench {

std::vector<TableRow> StartupRows(const StartupSamples& samples);
std::vector<TableRow> ShowingRows(const MedianReporter& medians);
std::vector<TableRow> CountRows(const MedianReporter& medians, const std::vector<CountPair>& pairs);
std::vector<TableRow> MemoryRows(const StartupSamples& samples);

}  // namespace quenvale::bench
