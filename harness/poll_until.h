// The one way the harness and the end-to-end tests wait: poll a condition until it holds or a
// generous deadline passes.
#pragma once

#include <chrono>
#include <thread>

namespace quenvale::harness {

template <typename Condition>
bool PollUntil(std::chrono::milliseconds timeout, Condition condition,
               std::chrono::milliseconds interval = std::chrono::milliseconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

}  // namespace quenvale::harness
