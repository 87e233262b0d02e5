// Short builders for the fake platform's input events, for the window tests, the model tests and
// the tables of worked situations that both of them run.
#pragma once

#include <cstdint>

#include "tests/support/fake_window_services.h"

namespace quenvale::testing {

inline constexpr std::int16_t kEscapeCode = 27;

inline InputEvent Key(char character) {
  return KeyPressEvent{static_cast<std::int16_t>(static_cast<unsigned char>(character))};
}
inline InputEvent KeyCode(std::int16_t code) {
  return KeyPressEvent{code};
}
inline InputEvent Move(float x, float y) {
  return MouseMoveEvent{x, y};
}
inline const InputEvent kEscape = KeyPressEvent{kEscapeCode};
inline const InputEvent kClick = ClickEvent{};
inline const InputEvent kDoubleClick = DblClickEvent{};
inline const InputEvent kActivate = ActivateEvent{};

}  // namespace quenvale::testing
