// A private X server (Xvfb) for one test or one benchmark run, on a display number that the server
// picks itself.
#pragma once

#include <optional>
#include <string>

#include "harness/child_process.h"

namespace quenvale::harness {

class XvfbServer {
 public:
  // Starts Xvfb with one screen of `width` x `height` at 24-bit colour, no TCP, and waits until it
  // takes connections. Empty, with the reason in `error`, when it does not come up.
  static std::optional<XvfbServer> Start(int width, int height, std::string& error);

  XvfbServer(XvfbServer&&) = default;
  XvfbServer& operator=(XvfbServer&&) = default;
  // Asks the server to stop, so that it removes its lock file and socket; kills it if it lingers.
  ~XvfbServer();

  // The display name for DISPLAY, such as ":3".
  const std::string& display() const { return display_; }

 private:
  XvfbServer(ChildProcess server, std::string display)
      : server_(std::move(server)), display_(std::move(display)) {}

  std::optional<ChildProcess> server_;
  std::string display_;
};

}  // namespace quenvale::harness
