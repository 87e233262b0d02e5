// Xvfb's -displayfd: the server writes its display number to a pipe once it is ready, which
// avoids both guessing a free number and racing the server's start.
#include "harness/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace quenvale::harness {

namespace {

// A slow, loaded machine can take seconds to bring a server up.
constexpr auto kStartTimeout = std::chrono::seconds(30);
// Where Xvfb's descriptor for the display number lands in the child.
constexpr int kDisplayFdInChild = 3;

class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Pipe() {
    CloseWriteEnd();
    if (fds_[0] >= 0) close(fds_[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return fds_[0] >= 0; }
  int readEnd() const { return fds_[0]; }
  int writeEnd() const { return fds_[1]; }
  void CloseWriteEnd() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2];
};

// Reads up to the newline that ends the display number; empty when the server never writes it.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd readable{fd, POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    char buffer[32];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};  // the server went away without a number
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text.substr(0, text.find('\n'));
}

}  // namespace

std::optional<XvfbServer> XvfbServer::Start(const XvfbSettings& settings, std::string& error) {
  Pipe displayPipe;
  if (!displayPipe.ok()) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return std::nullopt;
  }
  Launch launch;
  launch.argv = {"Xvfb", "-displayfd", std::to_string(kDisplayFdInChild), "-screen", "0",
                 std::to_string(settings.width) + "x" + std::to_string(settings.height) + "x" +
                     std::to_string(settings.depth),
                 "-nolisten", "tcp",
                 // Without it the server resets whenever its last client leaves: between two
                 // measured programs, or after the test has placed the pointer.
                 "-noreset"};
  if (!settings.authFile.empty()) {
    launch.argv.insert(launch.argv.end(), {"-auth", settings.authFile});
  }
  launch.stdoutPath = launch.stderrPath = "/dev/null";
  launch.passFd = displayPipe.writeEnd();
  launch.childFd = kDisplayFdInChild;
  std::optional<ChildProcess> server = ChildProcess::Start(launch, error);
  if (!server) return std::nullopt;
  // Only the server holds the write end now, so its exit shows as the end of the pipe.
  displayPipe.CloseWriteEnd();

  const std::string number = ReadDisplayNumber(displayPipe.readEnd());
  if (number.empty()) {
    const std::optional<Ending> ending = server->WaitForEnd(std::chrono::milliseconds(0));
    error = "Xvfb did not report a display within " +
            std::to_string(std::chrono::seconds(kStartTimeout).count()) + " s" +
            (ending ? " (it ended with " + Describe(*ending) + ")" : "");
    server->Stop(std::chrono::seconds(2));
    return std::nullopt;
  }
  return XvfbServer(std::move(*server), ":" + number);
}

XvfbServer::~XvfbServer() {
  if (server_) server_->Stop(std::chrono::seconds(5));
}

}  // namespace quenvale::harness
