// Reading the settings property that X desktops publish, and the double-click limits in it.
#include "app/desktop_settings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quenvale::app {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Settings = std::map<std::string, std::int32_t>;

Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes bytes;
  for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// Four settings of all three types, laid out by hand, least significant byte first: the header
// (byte order, three unused bytes, serial, count), then each setting as type, unused byte, name
// length, name, padding to four bytes, serial of its last change, value. Laid out by hand here,
// one line a setting, so the formatter is kept off.
// clang-format off
const Bytes kLittleEndian = Joined({
    {0, 0, 0, 0}, {5, 0, 0, 0}, {4, 0, 0, 0},
    // An integer, 1100; a 19-byte name takes one byte of padding.
    {0, 0, 19, 0}, Text("Net/DoubleClickTime"), {0}, {1, 0, 0, 0}, {0x4C, 0x04, 0, 0},
    // A string, "Plain": its length, then the text, padded as well.
    {1, 0, 13, 0}, Text("Net/ThemeName"), {0, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, 0}, Text("Plain"), {0, 0, 0},
    // A colour of four 16-bit channels; a name of whole words needs no padding.
    {2, 0, 12, 0}, Text("Gtk/TipColor"), {3, 0, 0, 0}, {0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0xFF, 0xFF},
    // A negative integer, -2.
    {0, 0, 19, 0}, Text("Net/CursorBlinkTime"), {0}, {4, 0, 0, 0}, {0xFE, 0xFF, 0xFF, 0xFF},
});

// The same settings, most significant byte first.
const Bytes kBigEndian = Joined({
    {1, 0, 0, 0}, {0, 0, 0, 5}, {0, 0, 0, 4},
    {0, 0, 0, 19}, Text("Net/DoubleClickTime"), {0}, {0, 0, 0, 1}, {0, 0, 0x04, 0x4C},
    {1, 0, 0, 13}, Text("Net/ThemeName"), {0, 0, 0}, {0, 0, 0, 2}, {0, 0, 0, 5}, Text("Plain"), {0, 0, 0},
    {2, 0, 0, 12}, Text("Gtk/TipColor"), {0, 0, 0, 3}, {0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0xFF, 0xFF},
    {0, 0, 0, 19}, Text("Net/CursorBlinkTime"), {0}, {0, 0, 0, 4}, {0xFF, 0xFF, 0xFF, 0xFE},
});

// A string where an integer belongs.
const Bytes kTimeAsAString = Joined({
    {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0},
    {1, 0, 19, 0}, Text("Net/DoubleClickTime"), {0}, {0, 0, 0, 0}, {4, 0, 0, 0}, Text("1000"),
});
// clang-format on

const Settings kTheirIntegers = {{"Net/DoubleClickTime", 1100}, {"Net/CursorBlinkTime", -2}};

TEST(DesktopSettings, ReadsTheIntegersInEitherByteOrder) {
  EXPECT_EQ(IntegerSettingsOf(kLittleEndian), kTheirIntegers);
  EXPECT_EQ(IntegerSettingsOf(kBigEndian), kTheirIntegers);
  // Nothing published yet is an empty set, not a damaged one.
  EXPECT_EQ(IntegerSettingsOf(Bytes{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}), Settings{});
}

TEST(DesktopSettings, RefusesEveryCutShortProperty) {
  for (const Bytes* whole : {&kLittleEndian, &kBigEndian}) {
    for (std::size_t size = 0; size < whole->size(); ++size) {
      const Bytes cut(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(size));
      EXPECT_EQ(IntegerSettingsOf(cut), std::nullopt) << size << " of " << whole->size();
    }
  }
}

TEST(DesktopSettings, RefusesDamagedProperties) {
  struct Damaged {
    const char* what;
    Bytes bytes;
  };
  // clang-format off
  const Damaged cases[] = {
      {"no byte-order mark", Joined({{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})},
      {"a letter for the byte order", Joined({Text("l"), {0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})},
      {"a count far beyond the data",
       Joined({{0, 0, 0, 0}, {0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF},
               {0, 0, 1, 0}, Text("A"), {0, 0, 0}, {0, 0, 0, 0}, {7, 0, 0, 0}})},
      {"a name longer than the data",
       Joined({{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0},
               {0, 0, 0xFF, 0xFF}, Text("Net/A"), {0, 0, 0}, {0, 0, 0, 0}, {7, 0, 0, 0}})},
      {"a string value longer than the data",
       Joined({{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0},
               {1, 0, 4, 0}, Text("Net/"), {0, 0, 0, 0}, {0xF0, 0xFF, 0xFF, 0xFF}, Text("abcd")})},
      {"an unknown type",
       Joined({{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0},
               {3, 0, 4, 0}, Text("Net/"), {0, 0, 0, 0}, {7, 0, 0, 0}})},
  };
  // clang-format on
  for (const Damaged& damaged : cases) {
    EXPECT_EQ(IntegerSettingsOf(damaged.bytes), std::nullopt) << damaged.what;
    const DoubleClickLimits limits = DoubleClickLimitsOf(damaged.bytes);
    EXPECT_EQ(limits.timeMs, DoubleClickLimits{}.timeMs) << damaged.what;
    EXPECT_EQ(limits.distancePixels, DoubleClickLimits{}.distancePixels) << damaged.what;
  }
}

// One integer setting, least significant byte first: its layout is pinned down above.
Bytes IntegerSetting(std::string_view name, std::int32_t value) {
  const auto length = static_cast<std::uint8_t>(name.size());
  const auto raw = static_cast<std::uint32_t>(value);
  return Joined({{0, 0, length, 0},
                 Text(name),
                 Bytes((4 - name.size() % 4) % 4, 0),
                 {0, 0, 0, 0},
                 {static_cast<std::uint8_t>(raw), static_cast<std::uint8_t>(raw >> 8),
                  static_cast<std::uint8_t>(raw >> 16), static_cast<std::uint8_t>(raw >> 24)}});
}

Bytes Property(std::initializer_list<Bytes> settings) {
  return Joined({{0, 0, 0, 0},
                 {0, 0, 0, 0},
                 {static_cast<std::uint8_t>(settings.size()), 0, 0, 0},
                 Joined(settings)});
}

TEST(DesktopSettings, GiveTheDoubleClickLimitsWithDefaultsForWhatMakesNoSense) {
  struct Case {
    const char* what;
    Bytes property;
    std::uint32_t timeMs;
    int distancePixels;
  };
  const Case cases[] = {
      {"both published",
       Property({IntegerSetting("Net/DoubleClickTime", 250),
                 IntegerSetting("Net/DoubleClickDistance", 3)}),
       250, 3},
      {"the time only", Property({IntegerSetting("Net/DoubleClickTime", 900)}), 900, 5},
      {"no distance allowed, no time given",
       Property({IntegerSetting("Net/DoubleClickDistance", 0)}), 500, 0},
      {"no time, a negative distance",
       Property({IntegerSetting("Net/DoubleClickTime", 0),
                 IntegerSetting("Net/DoubleClickDistance", -4)}),
       500, 5},
      {"a negative time", Property({IntegerSetting("Net/DoubleClickTime", -300)}), 500, 5},
      {"other settings only", Property({IntegerSetting("Net/DndDragThreshold", 8)}), 500, 5},
      {"the time as a string", kTimeAsAString, 500, 5},
      {"nothing published", {}, 500, 5},
      {"the settings of the other byte order", kBigEndian, 1100, 5},
  };
  for (const Case& c : cases) {
    const DoubleClickLimits limits = DoubleClickLimitsOf(c.property);
    EXPECT_EQ(limits.timeMs, c.timeMs) << c.what;
    EXPECT_EQ(limits.distancePixels, c.distancePixels) << c.what;
  }
}

}  // namespace
}  // namespace quenvale::app
