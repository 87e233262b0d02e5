// Starting, watching and stopping the programs that the benchmarks measure.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace quenvale::bench {

// A program started with posix_spawn; killed and reaped when the object goes.
class ChildProcess {
 public:
  // Starts `argv[0]` (looked up on PATH) with the caller's environment. `quiet` sends its output
  // to /dev/null. Throws std::runtime_error when it cannot start.
  explicit ChildProcess(const std::vector<std::string>& argv, bool quiet = true);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // False once it has exited (it is reaped then).
  bool Running();
  // Peak resident memory so far (VmHWM), or nothing when it has gone.
  std::optional<double> PeakResidentBytes() const;
  // Sends `signal` (SIGKILL unless told), then waits for it to be gone.
  void Stop(int signal = SIGKILL);

 private:
  pid_t pid_ = -1;
};

}  // namespace quenvale::bench
