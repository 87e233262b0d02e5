// Counts clicks and double-clicks of the left button from its presses and releases, each with the
// time it happened and where. No window system in here.
#pragma once

#include <cstdint>
#include <optional>

namespace quenvale::app {

// How close together two presses must be to make a double-click.
struct DoubleClickLimits {
  // The second press must come less than this many milliseconds after the first. Half a second
  // gives a slow hand time for both presses; two clicks further apart than that are two, even in
  // one place.
  std::uint32_t timeMs = 500;
  // ...and within this many pixels of it, each way. Enough for a hand that trembles while it
  // presses twice; any deliberate pointer stroke, such as one that steps a frame in hold mode,
  // goes further.
  int distancePixels = 5;
};

enum class ClickMeaning {
  Nothing,
  Click,        // the release of a press that was not the second of a double-click
  DoubleClick,  // the second press of a pair
};

enum class MouseButton { Left, Other };

// One press or release: the button, a millisecond clock that wraps around at 32 bits, and the
// pointer position in pixels.
struct ButtonAction {
  MouseButton button;
  std::uint32_t timeMs;
  int x, y;
};

class ClickCounter {
 public:
  explicit ClickCounter(DoubleClickLimits limits = {}) : limits_(limits) {}

  // Other buttons mean nothing and leave the count as it is.
  ClickMeaning Press(const ButtonAction& press);
  ClickMeaning Release(const ButtonAction& release);
  // The next press starts a pair afresh, whatever came before: for when the clock the times
  // come from changes, since times of two clocks cannot be compared. A held press still clicks
  // when it is released.
  void ForgetPresses() { firstPress_.reset(); }

 private:
  enum class Held { Nothing, FirstPress, SecondPress };

  bool PairsWithFirstPress(const ButtonAction& press) const;

  DoubleClickLimits limits_;
  // The last press that could start a pair: never the second of a pair itself.
  std::optional<ButtonAction> firstPress_;
  Held held_ = Held::Nothing;
};

}  // namespace quenvale::app
