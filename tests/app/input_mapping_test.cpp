// Pointer, text and key translation for Picture1's handlers.
#include "app/input_mapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quenvale::app {
namespace {

struct PointerCase {
  int pixelX, pixelY;
  float x, y;
};

// Expected values are the single-precision results of (pixel - 2) × scale / inner size, with the
// multiplication rounded before the division. Where dividing first, or working in double
// precision, lands on a neighbouring float, the expected value says which one is meant.
TEST(PictureCoordinates, MatchThePictureScaleExactly) {
  const PointerCase cases[] = {
      {2, 2, 0.0f, 0.0f},                        // inner area's top-left corner
      {1015, 735, 0x1.dbc7aep+3f, 28.6328125f},  // its last visible pixel, the window's corner
      {2, 735, 0.0f, 28.6328125f},               // bottom row of the window, left end
      {1015, 2, 0x1.dbc7aep+3f, 0.0f},           // top row, right end
      {509, 384, 0x1.dc3feap+2f, 14.921875f},    // centre
      {13, 735, 0x1.4aa69p-3f, 28.6328125f},     // bottom row of the window
      {29, 3, 0x1.95cc6ep-2f, 0x1.4p-5f},        // dividing first would give ...6cp-2
  };
  for (const PointerCase& c : cases) {
    const std::optional<PicturePoint> point = PictureCoordinatesOf(c.pixelX, c.pixelY);
    ASSERT_TRUE(point) << "pixel " << c.pixelX << "," << c.pixelY;
    EXPECT_EQ(point->x, c.x) << "pixel x " << c.pixelX;
    EXPECT_EQ(point->y, c.y) << "pixel y " << c.pixelY;
  }
}

// The two border lines on the left, top and right are Picture1's frame, not its picture; its
// bottom border and the inner rows above it lie below the window. Motion reported off the window
// (a button held) is no position over Picture1 either.
TEST(PictureCoordinates, AreNoneOverTheBorderOrBeyondTheWindow) {
  const struct {
    int pixelX, pixelY;
    const char* where;
  } cases[] = {
      {1, 300, "left border, inner line"},
      {0, 300, "left border, outer line"},
      {300, 1, "top border, inner line"},
      {300, 0, "top border, outer line"},
      {0, 0, "top-left corner"},
      {1016, 300, "right border, inner line"},
      {1017, 300, "right border, outer line"},
      {1017, 735, "the window's bottom-right pixel"},
      {300, 736, "first row below the window"},
      {1016, 766, "the inner area's far corner, below the window"},
      {-1, 300, "left of the window"},
      {300, -1, "above the window"},
      {-5, -40, "left of and above the window"},
      {1100, 900, "right of and below it"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(PictureCoordinatesOf(c.pixelX, c.pixelY).has_value()) << c.where;
  }
}

struct TextCase {
  std::string utf8;
  std::vector<std::int16_t> codes;
};

TEST(Windows1252Codes, ComeOnePerCharacter) {
  const TextCase cases[] = {
      {"", {}},
      {"+-*/ ,.", {43, 45, 42, 47, 32, 44, 46}},
      {"\xC2\xA0", {160}},  // no-break space: Latin-1 part
      {"\xC3\xA9", {233}},  // é
      {"\xC3\xBF", {255}},  // ÿ, the last code
      {"a\xE2\x82\xAC"
       "b",
       {97, 128, 98}},                       // € between two letters
      {"\xE2\x80\x9A", {130}},               // ‚ low quote
      {"\xC5\xA0\xC5\xBD", {138, 142}},      // Š Ž
      {"\xE2\x84\xA2\xC5\xB8", {153, 159}},  // ™ Ÿ, the last of 0x80 to 0x9F
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(Windows1252CodesOf(c.utf8), c.codes) << c.utf8;
  }
}

TEST(Windows1252Codes, GiveAQuestionMarkForWhatTheCodePageLacks) {
  const TextCase cases[] = {
      {"\xC4\x80", {63}},      // Ā: beyond Latin-1, not in 0x80 to 0x9F
      {"\xC2\x81", {63}},      // a C1 control, one of the code page's gaps
      {"\xC2\x80", {63}},      // U+0080 is not €
      {"\xE6\x97\xA5", {63}},  // a CJK character
      {"\xF0\x9F\x98\x80"
       "!",
       {63, 33}},  // an emoji is one character, not four
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(Windows1252CodesOf(c.utf8), c.codes) << c.utf8;
  }
}

TEST(Windows1252Codes, GiveAQuestionMarkForEachByteOfMalformedText) {
  const TextCase cases[] = {
      {"\xC3", {63}},       // cut short at the end
      {"\xC3(", {63, 40}},  // the next byte is read afresh
      {"\x80"
       "a",
       {63, 97}},                              // a stray continuation byte
      {"\xC0\xAF", {63, 63}},                  // overlong "/"
      {"\xED\xA0\x80", {63, 63, 63}},          // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", {63, 63, 63, 63}},  // beyond U+10FFFF
      {"\xFF\xE9", {63, 63}},                  // Latin-1 bytes, not UTF-8
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(Windows1252CodesOf(c.utf8), c.codes);
  }
}

TEST(CharacterKeys, GiveTheirControlCodes) {
  EXPECT_EQ(CharacterCodeOf(CharacterKey::Escape), 27);
  EXPECT_EQ(CharacterCodeOf(CharacterKey::Return), 13);
  EXPECT_EQ(CharacterCodeOf(CharacterKey::KeypadEnter), 13);
  EXPECT_EQ(CharacterCodeOf(CharacterKey::Backspace), 8);
  EXPECT_EQ(CharacterCodeOf(CharacterKey::Tab), 9);
}

TEST(MouseStates, UseTheBitsHandlersExpect) {
  EXPECT_EQ(ButtonStateOf(false, false, false), 0);
  EXPECT_EQ(ButtonStateOf(true, false, false), 1);
  EXPECT_EQ(ButtonStateOf(false, true, false), 2);
  EXPECT_EQ(ButtonStateOf(false, false, true), 4);
  EXPECT_EQ(ButtonStateOf(true, true, true), 7);

  EXPECT_EQ(ShiftStateOf(false, false, false), 0);
  EXPECT_EQ(ShiftStateOf(true, false, false), 1);
  EXPECT_EQ(ShiftStateOf(false, true, false), 2);
  EXPECT_EQ(ShiftStateOf(false, false, true), 4);
  EXPECT_EQ(ShiftStateOf(true, false, true), 5);
}

}  // namespace
}  // namespace quenvale::app
