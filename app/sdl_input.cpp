// SDL's key, text, motion and button events, through the pure mappings of input_mapping.h and the
// click counting of button_clicks.h.
#include "app/sdl_input.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "app/input_mapping.h"

namespace quenvale::app {

namespace {

// The keys that yield a character without producing typed text.
std::optional<CharacterKey> CharacterKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return CharacterKey::Escape;
    case SDLK_RETURN:
      return CharacterKey::Return;
    case SDLK_KP_ENTER:
      return CharacterKey::KeypadEnter;
    case SDLK_BACKSPACE:
      return CharacterKey::Backspace;
    case SDLK_TAB:
      return CharacterKey::Tab;
    default:
      return std::nullopt;
  }
}

std::int16_t CurrentShiftState() {
  const SDL_Keymod mod = SDL_GetModState();
  return ShiftStateOf((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0);
}

}  // namespace

void SdlInput::Deliver(const SDL_Event& event, WindowEvents& to) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      for (const std::int16_t code : Windows1252CodesOf(event.text.text))
        to.Picture1_KeyPress(code);
      return;
    case SDL_KEYDOWN:
      if (const std::optional<CharacterKey> key = CharacterKeyOf(event.key.keysym.sym)) {
        const std::int16_t code = CharacterCodeOf(*key);
        to.Picture1_KeyPress(code);
      }
      return;
    case SDL_MOUSEMOTION: {
      const std::optional<PicturePoint> point =
          PictureCoordinatesOf(event.motion.x, event.motion.y);
      if (!point) return;  // over Picture1's border, or off the window with a button held
      const Uint32 buttons = event.motion.state;
      to.Picture1_MouseMove(
          ButtonStateOf((buttons & SDL_BUTTON_LMASK) != 0, (buttons & SDL_BUTTON_RMASK) != 0,
                        (buttons & SDL_BUTTON_MMASK) != 0),
          CurrentShiftState(), point->x, point->y);
      return;
    }
    // Which presses and releases make a click or a double-click is the platform's matter; the
    // window system's own record of an event carries the time the presses are counted by.
    case SDL_SYSWMEVENT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      switch (clicks_.Take(event)) {
        case ClickMeaning::Click:
          to.Picture1_Click();
          return;
        case ClickMeaning::DoubleClick:
          to.Picture1_DblClick();
          return;
        case ClickMeaning::Nothing:
          return;
      }
      return;
    default:
      return;
  }
}

}  // namespace quenvale::app
