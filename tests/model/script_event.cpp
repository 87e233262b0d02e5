// Script events in words, for the reports of a failed comparison.
#include "tests/model/script_event.h"

#include <cstdio>

namespace quenvale::model {

std::string Describe(const ScriptEvent& event) {
  char text[96];
  switch (event.kind) {
    case ScriptEvent::Kind::Key:
      if (event.code >= 32 && event.code < 127) {
        std::snprintf(text, sizeof text, "key %d '%c'", event.code, static_cast<char>(event.code));
      } else {
        std::snprintf(text, sizeof text, "key %d", event.code);
      }
      return text;
    case ScriptEvent::Kind::Click:
      return "click";
    case ScriptEvent::Kind::DblClick:
      return "double-click";
    case ScriptEvent::Kind::Move:
      // %a as well, so that a report can be replayed to the last bit.
      std::snprintf(text, sizeof text, "move %.9g %.9g (%a %a)", event.x, event.y, event.x,
                    event.y);
      return text;
  }
  return "?";
}

}  // namespace quenvale::model
