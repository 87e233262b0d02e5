// Xvfb through -displayfd: the server names the free display it took once it is ready.
#include "bench/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace quenvale::bench {

namespace {

// Closes a descriptor however the constructor leaves.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  Fd readEnd{ends[0]};
  {
    // Only the write end reaches the child; the parent's copy closes right after the start, so
    // the read end sees end-of-file if Xvfb dies before it is ready.
    Fd writeEnd{ends[1]};
    if (fcntl(writeEnd.fd, F_SETFD, 0) != 0) throw std::runtime_error("cannot pass a pipe to Xvfb");
    // -noreset: the server would otherwise start afresh whenever its last client leaves, which
    // happens between measured programs.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(writeEnd.fd), "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24",
                                 "-nolisten", "tcp", "-noreset"});
  }

  std::string number;
  for (;;) {
    pollfd ready{readEnd.fd, POLLIN, 0};
    if (poll(&ready, 1, 20000) <= 0) throw std::runtime_error("Xvfb did not come up in 20 s");
    char c;
    if (read(readEnd.fd, &c, 1) != 1) throw std::runtime_error("Xvfb stopped while starting");
    if (c == '\n') break;
    number += c;
  }
  if (number.empty()) throw std::runtime_error("Xvfb named no display");
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  server_->Stop(SIGTERM);
}

}  // namespace quenvale::bench
