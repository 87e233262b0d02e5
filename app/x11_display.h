// What the program needs from the X server beyond what SDL offers: why a connection could not be
// had, a visual it can draw on when the screen's own is too deep or too shallow, the frame and face
// its window asks for, and an end that says what happened when the connection or the window is
// lost. Where the window is not on X11, each does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "window/window_description.h"

struct SDL_Window;
union SDL_Event;

namespace quenvale::app {

// From now on, a lost connection to any X server ends the program with one line on stderr and
// status 1, rather than the library's dump. Call before SDL starts.
void EndOnLostXConnection();

// Why no connection to the X server named `display` can be had, in one line; empty when one can.
// Costs a connection attempt: for the failure path only.
std::string WhyNoXConnection(const char* display);

// Under X11, the id of a true-colour visual of 24 or 32 bits on `window`'s screen, in the form
// SDL's visual hint takes; nothing when the server offers none or this is not X11.
std::optional<std::string> TrueColourVisualFor(SDL_Window* window);
// The colour depth of `window`'s visual in bits; 0 when it cannot be told.
int ColourDepthOf(SDL_Window* window);

// Asks the window manager for the caption bar and buttons that `description` gives; call it before
// the window is shown.
void AskForDecorations(SDL_Window* window, const WindowDescription& description);
// The colour the X server paints the window with whenever it is shown or uncovered, before the
// program draws: the window shows a plain face from its first moment at no cost to the program.
void SetBackground(SDL_Window* window, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// From now on, errors the server reports about `window` because the window no longer exists
// (another client destroyed it) are noted instead of ending the program with a dump.
void WatchForLostWindow(SDL_Window* window);
// Notes the destruction of the watched window from the window system's own record of an event
// (SDL_SYSWMEVENT), which comes even when the program sends the window nothing.
void NoteDestruction(const SDL_Event& event);
bool WindowLost();
// Call after the watched window is destroyed and before SDL shuts down.
void SettleLostWindowErrors();

}  // namespace quenvale::app
