// Turns SDL's input events into Picture1's events: typed characters and the keys that yield one,
// pointer movement over the picture area, clicks and double-clicks. Everything else means nothing
// to Picture1 and is dropped.
#pragma once

#include "app/button_clicks.h"
#include "window/window_services.h"

struct SDL_Window;
union SDL_Event;

namespace quenvale::app {

class SdlInput {
 public:
  // Starts counting clicks on `window`, with the double-click settings the desktop publishes.
  void Start(SDL_Window* window) { clicks_.Start(window); }
  // Calls the handlers of `to` that `event` stands for, if any.
  void Deliver(const SDL_Event& event, WindowEvents& to);

 private:
  ButtonClicks clicks_;
};

}  // namespace quenvale::app
