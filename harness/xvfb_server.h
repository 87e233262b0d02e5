// A private X server (Xvfb) for one test or one benchmark run, on a display number that the server
// picks itself.
#pragma once

#include <optional>
#include <string>

#include "harness/child_process.h"

namespace quenvale::harness {

// The screen a server offers, and whom it lets in.
struct XvfbSettings {
  int width = 1280;
  int height = 1024;
  int depth = 24;        // bits per pixel of the screen's visuals
  std::string authFile;  // empty: any local client; otherwise only clients with a cookie in it
};

class XvfbServer {
 public:
  // Starts Xvfb with one screen as `settings` say, no TCP, and waits until it takes connections.
  // Empty, with the reason in `error`, when it does not come up.
  static std::optional<XvfbServer> Start(const XvfbSettings& settings, std::string& error);
  // A 24-bit screen of `width` x `height` that any local client may use.
  static std::optional<XvfbServer> Start(int width, int height, std::string& error) {
    XvfbSettings settings;
    settings.width = width;
    settings.height = height;
    return Start(settings, error);
  }

  XvfbServer(XvfbServer&&) = default;
  XvfbServer& operator=(XvfbServer&&) = default;
  // Asks the server to stop, so that it removes its lock file and socket; kills it if it lingers.
  ~XvfbServer();

  // The display name for DISPLAY, such as ":3".
  const std::string& display() const { return display_; }
  // The server process, for tests that freeze or end it under a client.
  ChildProcess& process() { return *server_; }

 private:
  XvfbServer(ChildProcess server, std::string display)
      : server_(std::move(server)), display_(std::move(display)) {}

  std::optional<ChildProcess> server_;
  std::string display_;
};

}  // namespace quenvale::harness
