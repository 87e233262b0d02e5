// A cheaper delay count of the same type.
#include "tests/model/delay_shortening.h"

#include <type_traits>

namespace quenvale::model {

std::optional<TaggedNumber> ShortenedDelay(const ReferenceModel& model, std::int64_t maxSteps) {
  const std::optional<std::int64_t> steps = model.CountingSteps();
  if (steps && *steps <= maxSteps) return std::nullopt;
  // A count from 0 to `last` takes maxSteps steps. An empty k counts once, so it is never cut.
  const std::int64_t last = maxSteps - 1;
  return std::visit(
      [last](auto value) -> TaggedNumber {
        using Type = decltype(value);
        if constexpr (std::is_same_v<Type, std::monostate>) {
          return value;
        } else {
          return static_cast<Type>(last);  // below the old value, so it fits the type
        }
      },
      model.k);
}

}  // namespace quenvale::model
