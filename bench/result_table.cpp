// Column widths from the longest cell; figures without a target leave the last columns empty.
#include "bench/result_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace quenvale::bench {

namespace {

constexpr int kColumns = 6;
using Cells = std::array<std::string, kColumns>;

Cells CellsOf(const TableRow& row) {
  // Without a target the result cell stays empty and holds is not read; otherwise it reads pass or
  // MISS.
  const std::string result = row.target.empty() ? "" : row.holds ? "pass" : "MISS";
  return {row.figure, row.value, row.reference, row.ratio, row.target, result};
}

void PrintLine(const Cells& cells, const std::array<std::size_t, kColumns>& widths,
               std::ostream& out) {
  out << '|';
  for (int i = 0; i < kColumns; ++i) {
    // Pads each cell with spaces to its column's width; PrintTable has taken every width as the
    // maximum over the header and all rows, so the subtraction cannot go below zero.
    out << ' ' << cells[i] << std::string(widths[i] - cells[i].size(), ' ') << " |";
  }
  out << '\n';
}

}  // namespace

void PrintTable(const std::vector<TableRow>& rows, std::ostream& out) {
  const Cells header{"Figure", "Value", "Reference", "Ratio", "Target", "Result"};
  std::array<std::size_t, kColumns> widths{};
  // Widths start at the header's lengths, so an empty table still prints its header and rule.
  for (int i = 0; i < kColumns; ++i) widths[i] = header[i].size();
  for (const TableRow& row : rows) {
    const Cells cells = CellsOf(row);
    for (int i = 0; i < kColumns; ++i) widths[i] = std::max(widths[i], cells[i].size());
  }
  PrintLine(header, widths, out);
  Cells rule;
  // The rule of dashes under the header is what makes the output a Markdown table.
  for (int i = 0; i < kColumns; ++i) rule[i] = std::string(widths[i], '-');
  PrintLine(rule, widths, out);
  for (const TableRow& row : rows) PrintLine(CellsOf(row), widths, out);
}

std::string FormatFixed(double value, int decimals) {
  char text[64];
  // The precision is taken from decimals through %.*f.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string FormatSeconds(double seconds) {
  struct Unit {
    double perSecond;
    const char* name;
  };
  constexpr Unit kUnits[] = {{1, "s"}, {1e3, "ms"}, {1e6, "us"}, {1e9, "ns"}};
  // The largest unit that keeps the number at 1 or more; nanoseconds below that.
  const Unit* unit = &kUnits[0];
  while (seconds * unit->perSecond < 1 && unit != &kUnits[std::size(kUnits) - 1]) ++unit;
  // For 0.00042 s, milliseconds give 0.42, still below 1, so microseconds give 420; being at least
  // 100, it gets no decimals: "420 us".
  const double scaled = seconds * unit->perSecond;
  // Three significant digits are more than the noise allows anyway.
  const int decimals = scaled >= 100 ? 0 : scaled >= 10 ? 1 : 2;
  return FormatFixed(scaled, decimals) + " " + unit->name;
}

std::string FormatMebibytes(double bytes) {
  // Divides by 1,048,576 and keeps one decimal, so 85,000,000 bytes give "81.1 MiB".
  return FormatFixed(bytes / (1024.0 * 1024.0), 1) + " MiB";
}

}  // namespace quenvale::bench
