// Collects the medians of each Google Benchmark's counters over its repetitions instead of printing
// them, so that the run ends in one table of its own.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quenvale::bench {

class MedianReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override;

  // The median over the repetitions of a counter that the benchmark registered under `name`
  // reports, or nothing when it did not run (a filter left it out, or it failed).
  std::optional<double> MedianCounter(const std::string& name, const std::string& counter) const;
  // One line per benchmark that failed.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::map<std::string, std::map<std::string, double>> medianCounters_;
  std::vector<std::string> errors_;
};

}  // namespace quenvale::bench
