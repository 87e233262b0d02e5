// What the program tells the libraries under SDL through the environment, and what it leaves to
// the user.
#include "app/library_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace quenvale::app {
namespace {

using Environment = std::map<std::string, std::optional<std::string>>;

// Every variable the cases read or expect; SetUp saves and clears each one and TearDown puts it
// back, so the runner's own environment neither shapes a case nor is left changed by one.
constexpr const char* kNames[] = {
    "DBUS_SESSION_BUS_ADDRESS", "XCOMPOSEFILE", "XMODIFIERS", "SDL_IM_MODULE", "HOME",
    "XDG_CONFIG_HOME"};

// given lists variables to set before the call; bus and composeFile are what
// DBUS_SESSION_BUS_ADDRESS and XCOMPOSEFILE must hold afterwards, with nullopt meaning the
// variable must stay unset.
struct SettingsCase {
  const char* name;
  Environment given;
  bool userComposeFile;  // HOME holds a .XCompose
  std::optional<std::string> bus, composeFile;
};

// Lets gtest print a failing case by its name.
void PrintTo(const SettingsCase& c, std::ostream* out) {
  *out << c.name;
}

// Each case runs on an environment of its own; the test's own comes back afterwards.
class LibrarySettingsTest : public ::testing::TestWithParam<SettingsCase> {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      if (const char* value = std::getenv(name)) saved_[name] = value;
      unsetenv(name);
    }
    home_ =
        std::filesystem::temp_directory_path() / ("quenvale-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(home_);
  }
  // Variables that were unset beforehand are unset again, because SpareUnneededLibraryWork may
  // have set them.
  void TearDown() override {
    for (const char* name : kNames) {
      if (saved_.contains(name)) {
        setenv(name, saved_[name].c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
    std::filesystem::remove_all(home_);
  }

  // Returning nullopt tells an unset variable apart from one set to an empty string.
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  std::map<std::string, std::string> saved_;
  std::filesystem::path home_;
};

TEST_P(LibrarySettingsTest, SparesTheBusAndComposeTableUnlessTheUserChoseThem) {
  const SettingsCase& c = GetParam();
  // HOME points at the fresh directory, so a .XCompose in the real home never counts as the user's
  // choice.
  setenv("HOME", home_.c_str(), 1);
  if (c.userComposeFile) std::ofstream(home_ / ".XCompose") << "include \"%L\"\n";
  for (const auto& [name, value] : c.given) {
    // A nullopt value leaves that variable unset, since SetUp already cleared it.
    if (value) setenv(name.c_str(), value->c_str(), 1);
  }

  SpareUnneededLibraryWork();

  // For example, NothingSet expects "disabled:" and "/dev/null", while AnInputMethodOverTheBus
  // expects kBus back unchanged and XCOMPOSEFILE still unset.
  EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.bus);
  EXPECT_EQ(Get("XCOMPOSEFILE"), c.composeFile);
}

// A sample bus address; the cases only check whether it comes back unchanged or is replaced.
const std::string kBus = "unix:path=/run/user/1000/bus";

// The name generator uses each case's name, so results read as SparesTheBus…/NothingSet and so on.
INSTANTIATE_TEST_SUITE_P(
    , LibrarySettingsTest,
    ::testing::Values(
        SettingsCase{"NothingSet", {}, false, "disabled:", "/dev/null"},
        SettingsCase{"ABusButNoInputMethod",
                     {{"DBUS_SESSION_BUS_ADDRESS", kBus}},
                     false,
                     "disabled:",
                     "/dev/null"},
        SettingsCase{"AnInputMethodOverTheBus",
                     {{"DBUS_SESSION_BUS_ADDRESS", kBus}, {"XMODIFIERS", "@im=ibus"}},
                     false,
                     kBus,
                     std::nullopt},
        SettingsCase{"AnInputMethodChosenForSdl",
                     {{"DBUS_SESSION_BUS_ADDRESS", kBus}, {"SDL_IM_MODULE", "fcitx"}},
                     false,
                     kBus,
                     "/dev/null"},
        SettingsCase{"AnInputMethodButNoBus",
                     {{"XMODIFIERS", "@im=fcitx"}},
                     false,
                     "disabled:",
                     std::nullopt},
        SettingsCase{
            "AnXInputMethodServer", {{"XMODIFIERS", "@im=uim"}}, false, "disabled:", std::nullopt},
        SettingsCase{"TheUsersComposeFileNamed",
                     {{"XCOMPOSEFILE", "/etc/my-compose"}},
                     false,
                     "disabled:",
                     "/etc/my-compose"},
        SettingsCase{"TheUsersComposeFileAtHome", {}, true, "disabled:", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenvale::app
