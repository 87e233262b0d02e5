// The settings property's layout: a byte saying the byte order of the rest, three unused bytes,
// a serial, the number of settings, then each setting as a type byte, an unused byte, the name's
// length, the name padded to four bytes, the serial of its last change and its value: a 32-bit
// integer, a length-counted string padded to four bytes, or a colour of four 16-bit channels.
#include "app/desktop_settings.h"

#include <cstddef>

namespace quenvale::app {

namespace {

enum class SettingType : std::uint8_t { Integer = 0, String = 1, Colour = 2 };
constexpr std::uint8_t kLeastSignificantFirst = 0, kMostSignificantFirst = 1;
constexpr std::size_t kColourBytes = 8;

// Reads the property front to back. Running past the end, or a bad byte-order mark, marks it
// damaged; every read after that gives zero, so the caller checks once, at the end.
class PropertyReader {
 public:
  explicit PropertyReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    const std::uint8_t order = Byte();
    damaged_ = damaged_ || (order != kLeastSignificantFirst && order != kMostSignificantFirst);
    mostSignificantFirst_ = order == kMostSignificantFirst;
  }

  bool damaged() const { return damaged_; }

  std::uint8_t Byte() { return static_cast<std::uint8_t>(Number(1)); }
  std::uint16_t Card16() { return static_cast<std::uint16_t>(Number(2)); }
  std::uint32_t Card32() { return Number(4); }

  std::string Text(std::size_t length) {
    if (!Has(length)) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return text;
  }

  void Skip(std::size_t length) {
    if (Has(length)) offset_ += length;
  }

  // The padding after `length` bytes that brings the next item to a four-byte boundary.
  void SkipPaddingAfter(std::size_t length) { Skip((4 - length % 4) % 4); }

 private:
  bool Has(std::size_t length) {
    damaged_ = damaged_ || bytes_.size() - offset_ < length;
    return !damaged_;
  }

  std::uint32_t Number(std::size_t size) {
    if (!Has(size)) return 0;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t index = mostSignificantFirst_ ? i : size - 1 - i;
      value = (value << 8) | bytes_[offset_ + index];
    }
    offset_ += size;
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool mostSignificantFirst_ = false;
  bool damaged_ = false;
};

// The setting's value where it is there as an integer and at least `smallest`; anything else
// is no value a desktop means, and gives `fallback`.
std::int32_t IntegerOr(const std::map<std::string, std::int32_t>& settings, const char* name,
                       std::int32_t smallest, std::int32_t fallback) {
  const auto it = settings.find(name);
  return it != settings.end() && it->second >= smallest ? it->second : fallback;
}

}  // namespace

std::optional<std::map<std::string, std::int32_t>> IntegerSettingsOf(
    std::span<const std::uint8_t> property) {
  PropertyReader reader(property);
  reader.Skip(3);
  reader.Card32();  // the serial, which tells apart successive versions of the settings
  const std::uint32_t count = reader.Card32();

  std::map<std::string, std::int32_t> integers;
  // Every setting takes at least twelve bytes, so a damaged count stops at the end of the data.
  for (std::uint32_t i = 0; i < count && !reader.damaged(); ++i) {
    const auto type = static_cast<SettingType>(reader.Byte());
    reader.Skip(1);
    const std::uint16_t nameLength = reader.Card16();
    std::string name = reader.Text(nameLength);
    reader.SkipPaddingAfter(nameLength);
    reader.Card32();  // the serial of the setting's last change
    switch (type) {
      case SettingType::Integer:
        integers[std::move(name)] = static_cast<std::int32_t>(reader.Card32());
        break;
      case SettingType::String: {
        const std::uint32_t length = reader.Card32();
        reader.Skip(length);
        reader.SkipPaddingAfter(length);
        break;
      }
      case SettingType::Colour:
        reader.Skip(kColourBytes);
        break;
      default:
        // Its length is unknown, so nothing after it can be found.
        return std::nullopt;
    }
  }
  if (reader.damaged()) return std::nullopt;
  return integers;
}

DoubleClickLimits DoubleClickLimitsOf(std::span<const std::uint8_t> property) {
  const DoubleClickLimits defaults;
  const std::optional<std::map<std::string, std::int32_t>> settings = IntegerSettingsOf(property);
  if (!settings) return defaults;
  const auto defaultTime = static_cast<std::int32_t>(defaults.timeMs);
  return {static_cast<std::uint32_t>(IntegerOr(*settings, "Net/DoubleClickTime", 1, defaultTime)),
          IntegerOr(*settings, "Net/DoubleClickDistance", 0, defaults.distancePixels)};
}

}  // namespace quenvale::app
