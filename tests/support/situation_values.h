// The values that the tables of worked situations are written in: plain enough for the reference
// model to take as they are, and for the window tests to turn into tagged values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace quenvale::testing {

// The frame index, the flags, the command code, hold mode and the copies: empty, or a 16-bit
// Integer. The reference model holds them in this very type.
using Whole16 = std::optional<std::int16_t>;
inline constexpr Whole16 kEmpty = std::nullopt;

inline void PrintWhole16(const Whole16& value, std::ostream* os) {
  if (value) {
    *os << *value;
  } else {
    *os << "empty";
  }
}

// The command code and the two direction flags: what decides the next pass.
struct CommandAndFlags {
  Whole16 n, m, mm;
  bool operator==(const CommandAndFlags&) const = default;
  friend void PrintTo(const CommandAndFlags& value, std::ostream* os) {
    *os << "n ";
    PrintWhole16(value.n, os);
    *os << ", m ";
    PrintWhole16(value.m, os);
    *os << ", mm ";
    PrintWhole16(value.mm, os);
  }
};

// Everything a click reads or writes: the command and flags, their copies, and hold mode.
struct ClickVariables {
  Whole16 n{}, m{}, mm{}, n1{}, m1{}, mm1{}, nm{};
  bool operator==(const ClickVariables&) const = default;
  friend void PrintTo(const ClickVariables& value, std::ostream* os) {
    const std::pair<const char*, const Whole16*> named[] = {
        {"n", &value.n},   {"m", &value.m},     {"mm", &value.mm}, {"n1", &value.n1},
        {"m1", &value.m1}, {"mm1", &value.mm1}, {"nm", &value.nm}};
    for (const auto& [name, variable] : named) {
      *os << name << " ";
      PrintWhole16(*variable, os);
      *os << (variable == &value.nm ? "" : ", ");
    }
  }
};

// Names each instance of a parameterised test after its row of the table.
struct NameOfSituation {
  template <typename Situation>
  std::string operator()(const ::testing::TestParamInfo<Situation>& info) const {
    return info.param.name;
  }
};

}  // namespace quenvale::testing
