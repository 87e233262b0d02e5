// The one way the tests wait: poll a condition until it holds or a generous deadline passes.
#pragma once

#include <chrono>
#include <thread>

namespace quenvale::e2e {

using std::chrono::milliseconds;

template <typename Condition>
bool PollUntil(milliseconds timeout, Condition condition,
               milliseconds interval = milliseconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

}  // namespace quenvale::e2e
