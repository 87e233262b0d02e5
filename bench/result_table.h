// The one table a benchmark run ends with: each figure beside its reference, the ratio, the target
// and whether the target holds.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quenvale::bench {

struct TableRow {
  std::string figure{};
  std::string value{};
  std::string reference{};
  std::string ratio{};
  std::string target{};  // empty for figures given for scale only
  bool holds = true;     // read only when there is a target
};

// Aligned Markdown, so that it reads in a terminal and pastes into a document as it is.
void PrintTable(const std::vector<TableRow>& rows, std::ostream& out);

// Compact human units: 1.23 ms, 456 us, 2.31 ns; 81.4 MiB.
std::string FormatSeconds(double seconds);
std::string FormatMebibytes(double bytes);
// A number with `decimals` digits after the point.
std::string FormatFixed(double value, int decimals);

}  // namespace quenvale::bench
