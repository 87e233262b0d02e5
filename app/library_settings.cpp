// The session bus and the Compose table, through the environment variables their libraries read.
#include "app/library_settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace quenvale::app {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// The input methods that SDL reaches only through the session bus.
bool InputMethodNeedsTheBus() {
  if (Set("SDL_IM_MODULE")) return true;
  const char* modifiers = std::getenv("XMODIFIERS");
  if (modifiers == nullptr) return false;
  const std::string_view text(modifiers);
  return text.find("@im=ibus") != text.npos || text.find("@im=fcitx") != text.npos;
}

// A Compose table of the user's own: named outright, or in one of the places Xlib looks.
bool UserHasComposeSettings() {
  if (Set("XCOMPOSEFILE") || Set("XMODIFIERS")) return true;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    if (FileExists(std::string(home) + "/.XCompose")) return true;
    if (!Set("XDG_CONFIG_HOME") && FileExists(std::string(home) + "/.config/XCompose")) {
      return true;
    }
  }
  return Set("XDG_CONFIG_HOME") &&
         FileExists(std::string(std::getenv("XDG_CONFIG_HOME")) + "/XCompose");
}

}  // namespace

void SpareUnneededLibraryWork() {
  // SDL connects to the session bus at start for services this window never asks for (keeping the
  // screen saver off, input methods). With no bus set, the bus library would fork a helper to
  // start one; a bus that accepts and never answers would hold the start up for good. Only an
  // input method the user chose, which SDL reaches through the bus, keeps it.
  if (!Set("DBUS_SESSION_BUS_ADDRESS") || !InputMethodNeedsTheBus()) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  }
  // Xlib's input method reads the locale's whole Compose table (thousands of lines) to combine
  // keys into characters; the commands are plain characters that need no combining. An empty
  // table spares the parse; a user's own table or input method is used as always.
  if (!UserHasComposeSettings()) setenv("XCOMPOSEFILE", "/dev/null", 1);
}

}  // namespace quenvale::app
