// Event runs from a stream of choices, weighted towards what the window's users do but reaching
// every character, the picture area's edges and just beyond them, far-off and extreme pointer
// positions.
#include "tests/model/sequence_generator.h"

#include <bit>
#include <cmath>
#include <limits>

namespace quenvale::model {

namespace {

constexpr float kPictureWidth = 14.882802f;
constexpr float kPictureHeight = 29.84375f;
constexpr std::int16_t kEscape = 27;
constexpr int kMaxEventsPerRun = 10;
constexpr char kCommandCharacters[] = {'-', '+', ',', '/', '*', ' ', '.'};

// Places where the window's behaviour turns: the edges, the centre, the corners of the picture
// area and of the window, and the sign of zero.
constexpr float kLandmarkX[] = {0.0f, -0.0f, 1.0f, 0.01f, 7.441401f, kPictureWidth, 14.882803f};
constexpr float kLandmarkY[] = {0.0f, -0.0f, 1.0f, 10.0f, 14.921875f, 28.6f, kPictureHeight};

}  // namespace

int SequenceGenerator::PlannedPasses() {
  // Half short, half long: short ones start often, long ones reach far into a run.
  const bool shortOne = choices_.Below(2) == 0;
  return 1 + static_cast<int>(choices_.Below(shortOne ? 60 : settings_.maxPasses));
}

FillScript SequenceGenerator::Fill(ReferenceModel& preview) {
  FillScript fill;
  const bool busy = choices_.Below(2) == 1;
  const int endingRun = choices_.Below(8) == 0 ? static_cast<int>(choices_.Below(kFillRuns)) : -1;
  for (int run = 0; run < kFillRuns && !preview.over; ++run) {
    if (busy && choices_.Below(4) == 0) {
      const auto count = choices_.Below(kMaxEventsPerRun + 1);
      for (std::uint32_t i = 0; i < count; ++i) Append(fill[run], preview, AnyEvent(preview));
    }
    if (run == endingRun) AppendEnding(fill[run], preview);
  }
  return fill;
}

void SequenceGenerator::Run(ReferenceModel& preview, bool lastPass, EventRun& run) {
  run.clear();
  const auto count = choices_.Below(kMaxEventsPerRun + 1);
  for (std::uint32_t i = 0; i < count; ++i) Append(run, preview, AnyEvent(preview));
  if (lastPass) {
    if (choices_.Below(2) == 1) AppendEnding(run, preview);
  } else {
    KeepNextCountAffordable(run, preview);
  }
}

void SequenceGenerator::Append(EventRun& run, ReferenceModel& preview, const ScriptEvent& event) {
  run.push_back(event);
  if (!preview.over) ApplyTo(preview, event);
}

// The ending event, then a few events that must never be delivered if it does end the program.
void SequenceGenerator::AppendEnding(EventRun& run, ReferenceModel& preview) {
  Append(run, preview, EndingEvent());
  const auto trailing = choices_.Below(4);
  for (std::uint32_t i = 0; i < trailing; ++i) Append(run, preview, AnyEvent(preview));
}

// Every counting step is real work for the window, so the test stays fast only while the counts
// stay small; a count that does not end (k of 2^53 or more) must never be reached at all.
void SequenceGenerator::KeepNextCountAffordable(EventRun& run, ReferenceModel& preview) {
  if (preview.over) return;
  const std::optional<std::int64_t> steps = preview.CountingSteps();
  if (steps && *steps <= settings_.cheapSteps) return;
  if (steps && *steps <= settings_.maxExpensiveSteps && *steps <= budget_.steps &&
      choices_.Below(4) == 0) {
    budget_.steps -= *steps;
    return;
  }
  Append(run, preview, CheapMove());
}

ScriptEvent SequenceGenerator::AnyEvent(const ReferenceModel& preview) {
  const auto pick = choices_.Below(1000);
  if (settings_.endsAnywhere && pick < 3) return EndingEvent();
  if (pick < 400) return Key();
  // Clicks are rarer outside hold mode than in it, so that hold mode (and its delay count of
  // 10000) fills only a modest share of the passes.
  const bool holding = ReferenceModel::ValueOf(preview.nm) != 0;
  if (pick >= (holding ? 800u : 985u)) return ScriptEvent::Click();
  return Move();
}

ScriptEvent SequenceGenerator::EndingEvent() {
  switch (choices_.Below(3)) {
    case 0:
      return ScriptEvent::Key(kEscape);
    case 1:
      return ScriptEvent::DblClick();
    default:
      return OverflowingMove();
  }
}

ScriptEvent SequenceGenerator::Key() {
  if (choices_.Below(2) == 0) {
    return ScriptEvent::Key(kCommandCharacters[choices_.Below(std::size(kCommandCharacters))]);
  }
  // Any character code but Esc.
  auto code = static_cast<std::int16_t>(choices_.Below(255));
  if (code >= kEscape) ++code;
  return ScriptEvent::Key(code);
}

// The platform delivers positions inside the picture area only, but the window's handler takes any
// X and Y, so it is held to the model over the whole range.
ScriptEvent SequenceGenerator::Move() {
  const auto kind = choices_.Below(100);
  if (kind < 45) return CheapMove();
  if (kind < 60) {  // anywhere on the picture area, to its bottom-right corner below the window
    return ScriptEvent::Move(Between(0, kPictureWidth), Between(0, kPictureHeight));
  }
  if (kind < 70) {  // just left of or above the picture area: slightly negative
    switch (choices_.Below(3)) {
      case 0:
        return ScriptEvent::Move(Between(-0.2f, 0), Between(0, kPictureHeight));
      case 1:
        return ScriptEvent::Move(Between(0, kPictureWidth), Between(-0.2f, 0));
      default:
        return ScriptEvent::Move(Between(-0.2f, 0), Between(-0.2f, 0));
    }
  }
  if (kind < 77) {
    return ScriptEvent::Move(kLandmarkX[choices_.Below(std::size(kLandmarkX))],
                             kLandmarkY[choices_.Below(std::size(kLandmarkY))]);
  }
  if (kind < 86) return ScriptEvent::Move(Between(-2000, 2000), Between(-2000, 2000));
  if (kind < 93) {  // left of or above the area, or both
    const bool left = choices_.Below(3) != 0;
    const bool above = !left || choices_.Below(2) == 0;
    return ScriptEvent::Move(left ? Between(-100, 0) : Between(0, kPictureWidth),
                             above ? Between(-100, 0) : Between(0, kPictureHeight));
  }
  // Extremes, all far enough below the Single range that X × 30 × Y still fits.
  if (kind < 97) return ScriptEvent::Move(SignedPower(3, 17), SignedPower(3, 17));
  if (kind < 99) return ScriptEvent::Move(SignedPower(-45, -1), SignedPower(-45, -1));
  return ScriptEvent::Move(AnyFiniteBelow2To60(), AnyFiniteBelow2To60());
}

// Along the top or the left edge, where the count stays at a few hundred steps at most.
ScriptEvent SequenceGenerator::CheapMove() {
  if (choices_.Below(2) == 0) return ScriptEvent::Move(Between(0, kPictureWidth), Between(0, 0.5f));
  return ScriptEvent::Move(Between(0, 0.5f), Between(0, kPictureHeight));
}

// Outside hold mode X × 30 × Y beyond the Single range raises the overflow error. Half of these
// straddle the very edge of that range, where the exact product decides.
ScriptEvent SequenceGenerator::OverflowingMove() {
  if (choices_.Below(2) == 0) {
    return ScriptEvent::Move(SignedPower(19, 28), SignedPower(19, 28));
  }
  float x = std::numeric_limits<float>::max() / 30.0f;
  const int nudges = static_cast<int>(choices_.Below(7)) - 3;
  for (int i = 0; i < std::abs(nudges); ++i) {
    x = std::nextafter(x, nudges > 0 ? std::numeric_limits<float>::max() : 0.0f);
  }
  const float sign = choices_.Below(2) == 0 ? 1.0f : -1.0f;
  return ScriptEvent::Move(sign * x, choices_.Below(2) == 0 ? 1.0f : -1.0f);
}

float SequenceGenerator::Unit() {
  return static_cast<float>(choices_.Below(1u << 24)) / 16777216.0f;
}

float SequenceGenerator::Between(float low, float high) {
  return low + (high - low) * Unit();
}

float SequenceGenerator::SignedPower(int lowExponent, int highExponent) {
  const double mantissa = 1.0 + 9.0 * Unit();
  const int exponent =
      lowExponent + static_cast<int>(choices_.Below(highExponent - lowExponent + 1));
  const double magnitude = mantissa * std::pow(10.0, exponent);
  return static_cast<float>(choices_.Below(2) == 0 ? magnitude : -magnitude);
}

// Any bit pattern with its exponent folded below 2^60: denormals, odd mantissas, both zeros.
float SequenceGenerator::AnyFiniteBelow2To60() {
  std::uint32_t bits = (choices_.Below(1u << 16) << 16) | choices_.Below(1u << 16);
  const std::uint32_t exponent = ((bits >> 23) & 0xffu) % (127 + 60);
  bits = (bits & 0x807fffffu) | (exponent << 23);
  return std::bit_cast<float>(bits);
}

}  // namespace quenvale::model
