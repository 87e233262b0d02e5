// A program started as a child process with a chosen environment: how it ended, and how much
// memory it holds while it runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quenvale::harness {

// How a child ended: its exit status, or the signal that killed it.
struct Ending {
  bool exited = false;
  int status = 0;  // the exit status when `exited`, otherwise the signal number

  bool operator==(const Ending&) const = default;
  static Ending Exited(int status) { return {true, status}; }
};
std::string Describe(const Ending& ending);
void PrintTo(const Ending& ending, std::ostream* out);

struct Launch {
  std::vector<std::string> argv;  // argv[0] is looked up on PATH
  // Variables to set (a value) or to remove (nothing) on top of this process's environment.
  std::map<std::string, std::optional<std::string>> environment;
  // Where standard output and error go; empty keeps this process's own.
  std::string stdoutPath;
  std::string stderrPath;
  // A descriptor of this process that the child gets as descriptor `childFd`; -1 for none.
  int passFd = -1;
  int childFd = -1;
};

class ChildProcess {
 public:
  // Starts the program; an empty result (and errno-style text in `error`) when it cannot.
  static std::optional<ChildProcess> Start(const Launch& launch, std::string& error);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();  // kills a child that is still running, so that none is left behind

  pid_t pid() const { return pid_; }
  // Polls until the child has ended or `timeout` has passed; after it ended, returns its ending
  // on every call.
  std::optional<Ending> WaitForEnd(std::chrono::milliseconds timeout);
  bool Running();
  // SIGTERM, then SIGKILL if it is still there after `grace`.
  void Stop(std::chrono::milliseconds grace);

  // Its resident memory now (VmRSS) and at its highest so far (VmHWM), in KiB; nothing once it
  // has ended or when /proc does not say.
  std::optional<long> ResidentKib() const;
  std::optional<long> PeakResidentKib() const;

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  bool Reap(int flags);
  std::optional<long> StatusKib(const std::string& field) const;

  pid_t pid_;
  std::optional<Ending> ending_;
};

}  // namespace quenvale::harness
