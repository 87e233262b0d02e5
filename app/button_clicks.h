// Picture1's clicks and double-clicks from SDL's events, timed by when the presses happened:
// SDL stamps its button events when the program reads them, which a busy program does late.
#pragma once

#include <optional>

#include "app/click_counter.h"
#include "app/x11_click_facts.h"

struct SDL_Window;
union SDL_Event;

namespace quenvale::app {

class ButtonClicks {
 public:
  // From now on, asks SDL for the window system's own record of each event, and counts with the
  // double-click limits the desktop publishes, or the defaults.
  void Start(SDL_Window* window);

  // What an event means for Picture1. A button press or release is counted with the time the
  // window system gave it where there is one, SDL's own otherwise; the window system's record
  // that comes before it is noted and means nothing itself.
  ClickMeaning Take(const SDL_Event& event);

 private:
  enum class Clock { Unknown, WindowSystem, Sdl };

  ClickCounter counter_;
  std::optional<ServerButtonEvent> serverRecord_;  // of the button event SDL makes next
  Clock clock_ = Clock::Unknown;
};

}  // namespace quenvale::app
