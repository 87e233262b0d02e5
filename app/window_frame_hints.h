// Asks the window manager for a frame with a caption bar and no buttons.
#pragma once

struct SDL_Window;

namespace quenvale::app {

// Only the window can be moved: no close, minimise or maximise button, no system menu. Does
// nothing where the window system offers no such request; call it before the window is shown.
void AskForFixedFrame(SDL_Window* window);

}  // namespace quenvale::app
