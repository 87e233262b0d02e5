// Worked situations of a pointer movement: the delay count it sets outside hold mode, the
// positions too far out for that count, and the single-frame steps in hold mode. The window tests
// and the reference model's tests both run these tables.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace quenvale::testing {

// The bottom-right corner of the picture area, in its own scale.
inline constexpr float kRightEdge = 14.882802f;
inline constexpr float kBottomEdge = 29.84375f;

// Outside hold mode: k becomes the Single nearest to X × 30 × Y, compared bit for bit.
struct SpeedSituation {
  const char* name;
  float x, y;
  float k;
  friend void PrintTo(const SpeedSituation& s, std::ostream* os) { *os << s.name; }
};

inline const std::vector<SpeedSituation>& SpeedSituations() {
  static const std::vector<SpeedSituation> situations = {
      {"LeftEdge", 0.0f, 12.0f, 0.0f},
      {"LeftEdgeNegativeZero", -0.0f, 12.5f, -0.0f},
      {"TopEdge", 7.0f, 0.0f, 0.0f},
      {"OneUnitIn", 1.0f, 1.0f, 30.0f},
      // One rounding of the exact product, not one per multiplication.
      {"RoundedOnlyOnce", 0.01f, 10.0f, 3.0f},
      {"BottomRightCorner", kRightEdge, kBottomEdge, 13324.7587890625f},
      {"Centre", kRightEdge / 2, kBottomEdge / 2, 13324.7587890625f / 4},
      {"LeftOfTheArea", -1.0f, 2.0f, -60.0f},
      {"AboveTheArea", 3.0f, -0.5f, -45.0f},
      // 30 × 2^123 = 1.875 × 2^127 is still below the largest Single.
      {"LargestThatFits", 0x1p123f, 1.0f, 0x1.ep127f},
  };
  return situations;
}

// Outside hold mode, a product beyond the Single range raises the overflow error and leaves k.
struct OverflowSituation {
  const char* name;
  float x, y;
  friend void PrintTo(const OverflowSituation& s, std::ostream* os) { *os << s.name; }
};

inline const std::vector<OverflowSituation>& OverflowSituations() {
  static const std::vector<OverflowSituation> situations = {
      {"BothAt1e20", 1e20f, 1e20f},
      {"BothAt1e30", 1e30f, 1e30f},
      {"NegativeXAt1e30", -1e30f, 1e30f},
      // 30 × 2^124 = 1.875 × 2^128.
      {"JustBeyondTheLargest", 0x1p124f, -1.0f},
  };
  return situations;
}

// In hold mode: k becomes Integer 10000 and n a step, forward when Y is at or below the last Y
// (empty counts as 0), back when above it; Y becomes the last Y.
struct HoldStepSituation {
  const char* name;
  std::optional<float> lastY;  // yyy before the movement
  float y;
  std::int16_t command;
  friend void PrintTo(const HoldStepSituation& s, std::ostream* os) { *os << s.name; }
};

inline const std::vector<HoldStepSituation>& HoldStepSituations() {
  static const std::vector<HoldStepSituation> situations = {
      {"FirstMovementOnTheTopEdge", std::nullopt, 0.0f, 2},
      {"FirstMovementInTheArea", std::nullopt, 12.0f, 2},
      {"FirstMovementAboveTheArea", std::nullopt, -0.5f, -2},
      {"Sideways", 10.0f, 10.0f, 2},
      {"Down", 10.0f, 10.5f, 2},
      {"Up", 10.0f, 9.5f, -2},
      {"UpOutOfTheArea", 10.0f, -3.0f, -2},
      {"DownAboveTheArea", -3.0f, -2.0f, 2},
  };
  return situations;
}

}  // namespace quenvale::testing
