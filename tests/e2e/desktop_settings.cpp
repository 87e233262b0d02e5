// Writes integer settings in the settings property's binary layout, in this machine's byte order
// (the layout's first byte says which), and publishes them.
#include "tests/e2e/desktop_settings.h"

#include <bit>

namespace quenvale::e2e {

namespace {

constexpr std::uint8_t kLeastSignificantFirst = 0, kMostSignificantFirst = 1;
constexpr std::uint8_t kIntegerType = 0;

template <typename T>
void Append(std::vector<std::uint8_t>& bytes, T value) {
  const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
  bytes.insert(bytes.end(), raw, raw + sizeof value);
}

void PadToFour(std::vector<std::uint8_t>& bytes) {
  while (bytes.size() % 4 != 0) bytes.push_back(0);
}

std::vector<std::uint8_t> SettingsBytes(const std::vector<IntegerSetting>& settings) {
  std::vector<std::uint8_t> bytes = {
      std::endian::native == std::endian::little ? kLeastSignificantFirst : kMostSignificantFirst,
      0, 0, 0};
  Append<std::uint32_t>(bytes, 1);  // the serial of this set of settings
  Append<std::uint32_t>(bytes, static_cast<std::uint32_t>(settings.size()));
  for (const IntegerSetting& setting : settings) {
    bytes.push_back(kIntegerType);
    bytes.push_back(0);
    Append<std::uint16_t>(bytes, static_cast<std::uint16_t>(setting.name.size()));
    bytes.insert(bytes.end(), setting.name.begin(), setting.name.end());
    PadToFour(bytes);
    Append<std::uint32_t>(bytes, 1);  // the serial at which this setting last changed
    Append<std::int32_t>(bytes, setting.value);
  }
  return bytes;
}

}  // namespace

bool PublishDesktopSettings(Display* display, const std::vector<IntegerSetting>& settings) {
  const Atom selection = XInternAtom(display, "_XSETTINGS_S0", False);
  const Atom property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
  const Window owner = XCreateSimpleWindow(display, RootWindow(display, 0), 0, 0, 1, 1, 0, 0, 0);
  const std::vector<std::uint8_t> bytes = SettingsBytes(settings);
  XChangeProperty(display, owner, property, property, 8, PropModeReplace, bytes.data(),
                  static_cast<int>(bytes.size()));
  XSetSelectionOwner(display, selection, owner, CurrentTime);
  return XGetSelectionOwner(display, selection) == owner;
}

}  // namespace quenvale::e2e
