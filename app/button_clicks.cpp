// Matches SDL's button events with the window system's records of them and counts them.
#include "app/button_clicks.h"

#include <SDL.h>

#include <utility>

#include "app/desktop_settings.h"

namespace quenvale::app {

namespace {

constexpr unsigned kServerLeftButton = 1;

}  // namespace

void ButtonClicks::Start(SDL_Window* window) {
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  counter_ = ClickCounter(DoubleClickLimitsOf(DesktopSettingsPropertyOf(window)));
}

ClickMeaning ButtonClicks::Take(const SDL_Event& event) {
  if (event.type == SDL_SYSWMEVENT) {
    // A record that SDL turns into no button event (a wheel turn, a click that only focused the
    // window) is replaced by the next one.
    if (std::optional<ServerButtonEvent> record = ServerButtonEventOf(event)) {
      serverRecord_ = record;
    }
    return ClickMeaning::Nothing;
  }
  if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) {
    return ClickMeaning::Nothing;
  }

  const std::optional<ServerButtonEvent> record = std::exchange(serverRecord_, std::nullopt);
  const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
  const bool left = event.button.button == SDL_BUTTON_LEFT;
  ButtonAction action{left ? MouseButton::Left : MouseButton::Other, event.button.timestamp,
                      event.button.x, event.button.y};
  Clock clock = Clock::Sdl;
  if (record && record->pressed == pressed && (record->button == kServerLeftButton) == left) {
    action.timeMs = record->timeMs;
    action.x = record->x;
    action.y = record->y;
    clock = Clock::WindowSystem;
  }
  // Times from two clocks cannot be compared, so no pair spans a change of clock.
  if (left && clock != clock_) {
    counter_.ForgetPresses();
    clock_ = clock;
  }
  return pressed ? counter_.Press(action) : counter_.Release(action);
}

}  // namespace quenvale::app
