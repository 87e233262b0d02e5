// What the window asks of the window manager and the X server for its frame and its face: which
// buttons its caption bar shows, and the colour the server fills it with before anything is drawn.
#pragma once

#include <cstdint>

#include "window/window_description.h"

struct SDL_Window;

namespace quenvale::app {

// Asks for the caption bar and buttons that `description` gives. Does nothing where the window
// system offers no such request; call it before the window is shown.
void AskForDecorations(SDL_Window* window, const WindowDescription& description);

// The colour the X server paints the window with whenever it is shown or uncovered, before the
// program draws: the window shows a plain face from its first moment at no cost to the program.
void SetBackground(SDL_Window* window, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace quenvale::app
