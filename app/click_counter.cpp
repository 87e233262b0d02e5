// Clicks and double-clicks from the left button's presses and releases.
#include "app/click_counter.h"

#include <cstdlib>

namespace quenvale::app {

namespace {

bool WithinDistance(int a, int b, const DoubleClickLimits& limits) {
  return std::abs(std::int64_t{a} - b) <= limits.distancePixels;
}

}  // namespace

bool ClickCounter::PairsWithFirstPress(const ButtonAction& press) const {
  if (!firstPress_) return false;
  // Unsigned, so that a clock which wrapped between the presses still gives their true distance,
  // and a press stamped before the first one gives a huge one.
  const std::uint32_t elapsed = press.timeMs - firstPress_->timeMs;
  return elapsed < limits_.timeMs && WithinDistance(press.x, firstPress_->x, limits_) &&
         WithinDistance(press.y, firstPress_->y, limits_);
}

ClickMeaning ClickCounter::Press(const ButtonAction& press) {
  if (press.button != MouseButton::Left) return ClickMeaning::Nothing;
  if (PairsWithFirstPress(press)) {
    // A pair is complete: the press after it starts a new one, so there are no triple clicks.
    firstPress_.reset();
    held_ = Held::SecondPress;
    return ClickMeaning::DoubleClick;
  }
  firstPress_ = press;
  held_ = Held::FirstPress;
  return ClickMeaning::Nothing;
}

ClickMeaning ClickCounter::Release(const ButtonAction& release) {
  if (release.button != MouseButton::Left) return ClickMeaning::Nothing;
  // A release whose press was never seen, or was seen already released, is no click.
  const Held was = held_;
  held_ = Held::Nothing;
  return was == Held::FirstPress ? ClickMeaning::Click : ClickMeaning::Nothing;
}

}  // namespace quenvale::app
