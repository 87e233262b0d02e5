// posix_spawn and /proc for the measured programs.
#include "bench/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

// Starts a measured program with posix_spawnp, optionally with its stdout and stderr sent to
// /dev/null, and holds its pid until it is reaped; a pid of -1 marks a child already gone. Running
// polls without blocking, and Stop, which the destructor calls, kills and reaps it.
// PeakResidentBytes reads VmHWM from /proc.
extern char** environ;

namespace quenvale::bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, bool quiet) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // posix_spawnp returns its error number instead of setting errno, hence strerror(failed).
  const int failed = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
  }
}

ChildProcess::~ChildProcess() {
  Stop();
}

bool ChildProcess::Running() {
  if (pid_ < 0) return false;
  int status;
  // Any other result, the reaped pid or an error, counts as gone.
  if (waitpid(pid_, &status, WNOHANG) == 0) return true;
  pid_ = -1;
  return false;
}

std::optional<double> ChildProcess::PeakResidentBytes() const {
  if (pid_ < 0) return std::nullopt;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kibibytes;
      // VmHWM is given in kibibytes: 2048 becomes 2097152 bytes.
      if (status >> kibibytes) return kibibytes * 1024;
      break;
    }
    // Skips the rest of a line whose key did not match, so the next read gets the next line's key.
    status.ignore(4096, '\n');
  }
  return std::nullopt;
}

void ChildProcess::Stop(int signal) {
  if (pid_ < 0) return;
  kill(pid_, signal);
  // Retried when a signal interrupts the wait, so the child is reaped rather than left behind.
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace quenvale::bench
