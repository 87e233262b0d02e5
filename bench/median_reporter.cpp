// Keeps only the "median" aggregate of each benchmark, in seconds of wall-clock time.
#include "bench/median_reporter.h"

namespace quenvale::bench {

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      errors_.push_back(run.run_name.function_name + ": " + run.error_message);
      continue;
    }
    if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
    const std::string& name = run.run_name.function_name;
    medianSeconds_[name] =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    for (const auto& [counter, value] : run.counters) medianCounters_[name][counter] = value.value;
  }
}

std::optional<double> MedianReporter::MedianSeconds(const std::string& name) const {
  const auto found = medianSeconds_.find(name);
  if (found == medianSeconds_.end()) return std::nullopt;
  return found->second;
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
