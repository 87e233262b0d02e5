// One input event of a generated script, as the platform would deliver it to Picture1.
#pragma once

#include <cstdint>
#include <string>

#include "tests/model/reference_model.h"

namespace quenvale::model {

struct ScriptEvent {
  enum class Kind : std::uint8_t { Key, Click, DblClick, Move };

  static ScriptEvent Key(std::int16_t code) { return {Kind::Key, code, 0, 0}; }
  static ScriptEvent Click() { return {Kind::Click, 0, 0, 0}; }
  static ScriptEvent DblClick() { return {Kind::DblClick, 0, 0, 0}; }
  static ScriptEvent Move(float x, float y) { return {Kind::Move, 0, x, y}; }

  Kind kind;
  std::int16_t code;  // character code of a key press
  float x, y;         // pointer position in Picture1's scale
};

inline Outcome ApplyTo(ReferenceModel& model, const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEvent::Kind::Key:
      return model.KeyPress(event.code);
    case ScriptEvent::Kind::Click:
      return model.Click();
    case ScriptEvent::Kind::DblClick:
      return model.DblClick();
    case ScriptEvent::Kind::Move:
      return model.MouseMove(event.x, event.y);
  }
  return Outcome::GoesOn;
}

// For failure reports: "key 45 '-'", "click", "move 1.5 -0.25".
std::string Describe(const ScriptEvent& event);

}  // namespace quenvale::model
