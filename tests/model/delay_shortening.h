// The fuzzer's way past long delay counts: a cheaper k of the same type, written into the window
// and the model alike, so that its minute goes to event streams rather than to counting.
#pragma once

#include <cstdint>
#include <optional>

#include "tests/model/reference_model.h"

namespace quenvale::model {

// The model's k cut down so that the next count takes `maxSteps` steps (from 1 to 2^24), keeping
// its type, so that every counter type still counts; nothing when the count is no longer than that
// already. A Single count that would never end is cut too.
std::optional<TaggedNumber> ShortenedDelay(const ReferenceModel& model, std::int64_t maxSteps);

}  // namespace quenvale::model
