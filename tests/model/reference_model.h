// A reference model of the animation window, written from its state and command tables with plain
// numbers. The lockstep tests and the fuzzer hold the real window to it after every event and pass.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

namespace quenvale::model {

// The frame index, the flags, the command code and hold mode: empty, or a 16-bit Integer.
using Whole16 = std::optional<std::int16_t>;
// Any window variable's content: empty, a 16-bit Integer, a 32-bit Long or a Single. The delay
// count changes its type with its writer: Long at the start, Single from the pointer outside hold
// mode, Integer in hold mode.
using TaggedNumber = std::variant<std::monostate, std::int16_t, std::int32_t, float>;

enum class Outcome {
  GoesOn,
  ProgramEnds,    // Esc or a double-click: the window is cleared and the program ends
  OverflowError,  // the pointer's speed product does not fit a Single: a run-time error
};

// The smallest magnitude that rounds to infinity in single precision: halfway between the largest
// Single and 2^128, where ties-to-even goes up.
inline constexpr long double kSingleOverflowEdge = 0x1.ffffffp+127L;
// The window counts to a Single k of 2^24 or more on a Double counter, since a Single counter can
// no longer step by 1 there. From 2^53 on a Double counter cannot step by 1 either: it stops at
// 2^53, and a count to such a k does not end.
inline constexpr float kDoubleCountingLimit = 0x1p53f;

struct ReferenceModel {
  TaggedNumber k;
  Whole16 l, m, mm, n, m1, mm1, n1, nm;
  std::optional<float> yyy;

  int framesShown = 0;   // pictures given to Picture1 so far
  int shownFrame = -1;   // frame-list index of the last of them
  bool started = false;  // the start state has been set
  bool over = false;     // the program has ended or stopped on a run-time error

  static int ValueOf(const Whole16& v) { return v.value_or(0); }  // empty counts as 0

  // Activate shows the first frame before the fill's first event run.
  void ShowFirstFrame() { Show(0); }

  void SetStartState() {
    n = 1;
    k = std::int32_t{1000000};
    started = true;
  }

  // One pass of the frame loop, by the command table: what the pass does is decided by n at its
  // start, and every pass shows exactly one frame after all of its moves.
  void Pass() {
    const bool flagsClear = ValueOf(m) == 0 && ValueOf(mm) == 0;
    std::optional<int> move;  // frames moved; none when the pass leaves l alone
    switch (ValueOf(n)) {
      case -1:  // run backward: one back applying it, one back running
        move = -2;
        m = 1;
        mm = 0;
        n = 1;
        break;
      case 3:  // run forward: one forward applying it, one forward running
        move = 2;
        m = 0;
        mm = 1;
        n = 1;
        break;
      case -2:  // step back: one frame only while m and mm are both 0 or empty
        move = flagsClear ? -1 : 0;
        m = 0;
        mm = 0;
        n = 0;
        break;
      case 2:  // step forward: likewise
        move = flagsClear ? 1 : 0;
        m = 0;
        mm = 0;
        n = 0;
        break;
      case 1:  // running, in the direction m gives
        move = ValueOf(m) == 1 ? -1 : 1;
        break;
      default:  // 0 or empty: stopped
        break;
    }
    if (move) l = static_cast<std::int16_t>((ValueOf(l) + *move + 48) % 24);
    Show(ValueOf(l));
  }

  Outcome KeyPress(int code) {
    switch (code) {
      case 27:
        return End();
      case '-':
        n = -1;
        break;
      case '+':
      case ',':
        n = 3;
        break;
      case '/':
        n = -2;
        break;
      case '*':
      case ' ':
      case '.':
        n = 2;
        break;
      default:
        break;  // every other character leaves n alone
    }
    return Outcome::GoesOn;
  }

  // Outside hold mode a click saves the command and flags and enters it; in hold mode it puts them
  // back and leaves.
  Outcome Click() {
    if (ValueOf(nm) == 0) {
      n1 = n;
      mm1 = mm;
      m1 = m;
      nm = 1;
    } else {
      nm = 0;
      n = n1;
      mm = mm1;
      m = m1;
    }
    return Outcome::GoesOn;
  }

  Outcome DblClick() { return End(); }

  Outcome MouseMove(float x, float y) {
    if (ValueOf(nm) == 0) {
      // X × 30 × Y is exact in long double (24 + 5 + 24 significant bits) and rounded only once.
      const long double exact = static_cast<long double>(x) * 30.0L * static_cast<long double>(y);
      if (std::fabs(exact) >= kSingleOverflowEdge) {
        over = true;
        return Outcome::OverflowError;
      }
      k = static_cast<float>(exact);
    } else {
      k = std::int16_t{10000};
      n = y >= yyy.value_or(0.0f) ? 2 : -2;  // down or sideways steps forward, up steps back
      yyy = y;
    }
    return Outcome::GoesOn;
  }

  // How many counting steps the next FrameDelay makes: one for each whole number from 0 to k.
  // Nothing when the count does not end.
  std::optional<std::int64_t> CountingSteps() const {
    struct Steps {
      std::optional<std::int64_t> operator()(std::monostate) const { return 1; }
      std::optional<std::int64_t> operator()(std::int16_t v) const { return Whole(v); }
      std::optional<std::int64_t> operator()(std::int32_t v) const { return Whole(v); }
      std::optional<std::int64_t> operator()(float v) const {
        if (!(v >= 0)) return 0;  // NaN too: the counter is never at or below it
        if (v >= kDoubleCountingLimit) return std::nullopt;
        return static_cast<std::int64_t>(std::floor(v)) + 1;
      }
      static std::int64_t Whole(std::int64_t v) { return v < 0 ? 0 : v + 1; }
    };
    return std::visit(Steps{}, k);
  }

 private:
  Outcome End() {
    over = true;
    return Outcome::ProgramEnds;
  }
  void Show(int frame) {
    ++framesShown;
    shownFrame = frame;
  }
};

}  // namespace quenvale::model
