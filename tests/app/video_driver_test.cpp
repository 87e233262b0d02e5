// Which video driver the window opens on, from the environment, and which drivers are refused.
#include "app/video_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace quenvale::app {
namespace {

// The environment one case sees; ChooseVideoDriver takes a plain function, hence file scope.
std::map<std::string, std::string> environment;

// Returns null for a name the case leaves unset, so ChooseVideoDriver can tell unset from empty;
// the pointer refers into the map's string and stays valid only until the next case replaces the
// map.
const char* Lookup(const char* name) {
  const auto found = environment.find(name);
  return found == environment.end() ? nullptr : found->second.c_str();
}

// driver is nullopt where nothing is forced and SDL is left to decide; noDisplay is true where the
// choice should carry a non-empty noDisplay message.
struct DriverCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::optional<std::string> driver;
  bool noDisplay;
};

TEST(VideoDriver, ChosenFromTheUsersNameThenTheXServerThenAWaylandCompositor) {
  const DriverCase cases[] = {
      {"UsersOwnChoiceIsLeftToSdl",
       {{"SDL_VIDEODRIVER", "wayland"}, {"DISPLAY", ":0"}},
       std::nullopt,
       false},
      {"XServerFirst", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "x11", false},
      {"WaylandWithoutX", {{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland", false},
      {"EmptyCountsAsUnset", {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, std::nullopt, true},
      {"Nothing", {}, std::nullopt, true},
  };
  for (const DriverCase& c : cases) {
    environment = c.environment;
    const DriverChoice choice = ChooseVideoDriver(Lookup);
    EXPECT_EQ(choice.driver, c.driver) << c.name;
    // Only whether the message is empty is checked, not its wording.
    EXPECT_EQ(!choice.noDisplay.empty(), c.noDisplay) << c.name;
  }
  // Cleared so that no later test inherits the last case's environment.
  environment.clear();
}

TEST(VideoDriver, RefusesDriversThatShowNoWindowWhateverTheirCase) {
  for (const char* driver : {"dummy", "offscreen", "evdev", "DUMMY", "Offscreen"}) {
    EXPECT_TRUE(ShowsNoWindow(driver)) << driver;
  }
  // "dummyish" shows that a refused name must match as a whole, not as a prefix, and "KMSDRM"
  // shows that upper case alone does not make a driver refused.
  for (const char* driver : {"x11", "wayland", "KMSDRM", "dummyish"}) {
    EXPECT_FALSE(ShowsNoWindow(driver)) << driver;
  }
}

}  // namespace
}  // namespace quenvale::app
