// A private X server (Xvfb) for one test, on a display number that the server picks itself.
#pragma once

#include <optional>
#include <string>

#include "tests/e2e/child_process.h"

namespace quenvale::e2e {

class XvfbServer {
 public:
  // Starts Xvfb with one 1280 x 1024 screen of 24-bit colour, no TCP, and waits until it takes
  // connections. Empty, with the reason in `error`, when it does not come up.
  static std::optional<XvfbServer> Start(std::string& error);

  XvfbServer(XvfbServer&&) = default;
  XvfbServer& operator=(XvfbServer&&) = default;
  ~XvfbServer();  // stops the server

  // The display name for DISPLAY, such as ":3".
  const std::string& display() const { return display_; }

 private:
  XvfbServer(ChildProcess server, std::string display)
      : server_(std::move(server)), display_(std::move(display)) {}

  std::optional<ChildProcess> server_;
  std::string display_;
};

}  // namespace quenvale::e2e
