// The one statistic the benchmarks report: the median, which a few noisy runs cannot drag.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace quenvale::bench {

inline double Median(std::vector<double> values) {
  if (values.empty()) throw std::logic_error("median of no values");
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + middle, values.end());
  if (values.size() % 2 == 1) return values[middle];
  const double upper = values[middle];
  return (*std::max_element(values.begin(), values.begin() + middle) + upper) / 2;
}

}  // namespace quenvale::bench
