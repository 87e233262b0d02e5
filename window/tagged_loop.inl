// The counted loop over a tagged counter; included at the end of tagged_value.h.
#pragma once

namespace quenvale {

namespace detail {
// Start, end and step converted to the loop's counter type: the widest of the three.
struct LoopBounds {
  Tagged counter;
  Tagged end;
  Tagged step;
};
LoopBounds PrepareLoop(const Tagged& start, const Tagged& end, const Tagged& step);
// Whether the counter has not yet passed the end, in the step's direction.
bool LoopContinues(const LoopBounds& loop);
}  // namespace detail

template <typename Body>
Tagged CountedLoop(const Tagged& start, const Tagged& end, const Tagged& step, Body&& body) {
  detail::LoopBounds loop = detail::PrepareLoop(start, end, step);
  // The advance and the test are out-of-line tagged operations, so the optimiser can neither drop
  // an empty loop nor fold it into one assignment: the count is the delay.
  while (detail::LoopContinues(loop)) {
    body();
    loop.counter = Add(loop.counter, loop.step);
  }
  return loop.counter;
}

}  // namespace quenvale
