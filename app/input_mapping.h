// Turns what the window system reports (pointer pixels, typed text, named keys, button and modifier
// state) into what Picture1's handlers take. Pure functions: no window system in here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quenvale::app {

struct PicturePoint {
  float x;
  float y;
};

// A pointer position in client-area pixels, in Picture1's own scale over its inner area (inside the
// border). Empty over the border, which is Picture1's frame rather than its picture, and beyond
// the window, where the window system reports motion while a button is held.
std::optional<PicturePoint> PictureCoordinatesOf(int pixelX, int pixelY);

// The Windows-1252 character code of each character in UTF-8 text, in order. A character that the
// code page lacks, and each byte of a malformed sequence, gives "?".
std::vector<std::int16_t> Windows1252CodesOf(std::string_view utf8);

// The keys that yield a character without producing typed text.
enum class CharacterKey { Escape, Return, KeypadEnter, Backspace, Tab };
std::int16_t CharacterCodeOf(CharacterKey key);

// Button and shift state in the bit layout that Picture1's MouseMove handler takes: left 1, right
// 2, middle 4; shift 1, control 2, alt 4.
std::int16_t ButtonStateOf(bool left, bool right, bool middle);
std::int16_t ShiftStateOf(bool shift, bool control, bool alt);

}  // namespace quenvale::app
