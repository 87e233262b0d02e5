// One virtual X server for a whole benchmark run, shared by every program it measures.
#pragma once

#include <memory>
#include <string>

#include "bench/child_process.h"

namespace quenvale::bench {

class XvfbServer {
 public:
  // Starts Xvfb on a display number it picks itself, with one screen of this size at 24 bits, and
  // waits until it takes connections. Throws std::runtime_error when it does not come up.
  XvfbServer(int width, int height);
  // Asks the server to stop, so that it removes its lock file and socket.
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace quenvale::bench
