// Keeps only the "median" aggregate of each benchmark's counters.
#include "bench/median_reporter.h"

namespace quenvale::bench {

// A failed run is kept as a "function: message" line and not checked further, so no median is
// stored for it.
void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      errors_.push_back(run.run_name.function_name + ": " + run.error_message);
      continue;
    }
    // Single repetitions and the other aggregates, such as mean and stddev, are dropped; only the
    // aggregate named median is kept.
    if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
    const std::string& name = run.run_name.function_name;
    // A later median run under the same function name overwrites the counters it shares with an
    // earlier one.
    for (const auto& [counter, value] : run.counters) medianCounters_[name][counter] = value.value;
  }
}

std::optional<double> MedianReporter::MedianCounter(const std::string& name,
                                                    const std::string& counter) const {
  const auto benchmark = medianCounters_.find(name);
  if (benchmark == medianCounters_.end()) return std::nullopt;
  const auto found = benchmark->second.find(counter);
  if (found == benchmark->second.end()) return std::nullopt;
  return found->second;
}

}  // namespace quenvale::bench
