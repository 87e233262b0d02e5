// Pointer, text and key translation for Picture1's handlers.
#include "app/input_mapping.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "window/window_description.h"

namespace quenvale::app {

namespace {

constexpr PixelArea kPlacement = PictureAreaPlacement(kPicture1, kTorvanBrisel);
constexpr int kBorder = kPicture1.borderPixels;
constexpr int kInnerLeft = kPlacement.x + kBorder;
constexpr int kInnerTop = kPlacement.y + kBorder;
constexpr int kInnerWidth = kPlacement.width - 2 * kBorder;
constexpr int kInnerHeight = kPlacement.height - 2 * kBorder;
// Picture1 hangs below the window's bottom edge, so the window shows only the top rows of it.
constexpr int kVisibleInnerBottom =
    std::min(kInnerTop + kInnerHeight, TwipsToPixels(kTorvanBrisel.clientArea.height));

constexpr std::int16_t kQuestionMark = '?';

// Windows-1252 puts these characters at 0x80..0x9F; the other bytes of the code page are the
// Latin-1 code points themselves. Zero marks the five bytes the code page leaves undefined.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

std::int16_t Windows1252CodeOf(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<std::int16_t>(codePoint);
  }
  for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] != 0 && kHighControlRange[i] == codePoint) {
      return static_cast<std::int16_t>(0x80 + i);
    }
  }
  return kQuestionMark;
}

// Decodes one UTF-8 character at `text[pos]`, advancing `pos`. Returns nothing for a malformed
// sequence, after skipping just its first byte so that the rest is read afresh.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;

  int continuation;
  char32_t codePoint;
  char32_t smallest;  // anything below is an overlong form
  if ((lead & 0xE0) == 0xC0) {
    continuation = 1, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation = 2, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    continuation = 3, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }

  const std::size_t start = pos;
  for (int i = 0; i < continuation; ++i) {
    if (pos >= text.size()) {
      pos = start;
      return std::nullopt;
    }
    const auto next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) {
      pos = start;
      return std::nullopt;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
    ++pos;
  }
  if (codePoint < smallest || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    pos = start;
    return std::nullopt;
  }
  return codePoint;
}

}  // namespace

std::optional<PicturePoint> PictureCoordinatesOf(int pixelX, int pixelY) {
  if (pixelX < kInnerLeft || pixelX >= kInnerLeft + kInnerWidth || pixelY < kInnerTop ||
      pixelY >= kVisibleInnerBottom) {
    return std::nullopt;
  }
  // Single precision throughout, multiply before divide: the scale's own arithmetic.
  const float x = static_cast<float>(pixelX - kInnerLeft) * kPicture1.scaleWidth /
                  static_cast<float>(kInnerWidth);
  const float y = static_cast<float>(pixelY - kInnerTop) * kPicture1.scaleHeight /
                  static_cast<float>(kInnerHeight);
  return PicturePoint{x, y};
}

std::vector<std::int16_t> Windows1252CodesOf(std::string_view utf8) {
  std::vector<std::int16_t> codes;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> codePoint = NextCodePoint(utf8, pos);
    codes.push_back(codePoint ? Windows1252CodeOf(*codePoint) : kQuestionMark);
  }
  return codes;
}

std::int16_t CharacterCodeOf(CharacterKey key) {
  switch (key) {
    case CharacterKey::Escape:
      return 27;
    case CharacterKey::Return:
    case CharacterKey::KeypadEnter:
      return 13;
    case CharacterKey::Backspace:
      return 8;
    case CharacterKey::Tab:
      return 9;
  }
  return kQuestionMark;
}

std::int16_t ButtonStateOf(bool left, bool right, bool middle) {
  return static_cast<std::int16_t>((left ? 1 : 0) | (right ? 2 : 0) | (middle ? 4 : 0));
}

std::int16_t ShiftStateOf(bool shift, bool control, bool alt) {
  return static_cast<std::int16_t>((shift ? 1 : 0) | (control ? 2 : 0) | (alt ? 4 : 0));
}

}  // namespace quenvale::app
