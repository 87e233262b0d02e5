// Child processes through posix_spawn, so that nothing of the caller's own state is copied into
// them; their memory figures from /proc.
#include "harness/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

#include "harness/poll_until.h"

extern char** environ;

namespace quenvale::harness {

std::string Describe(const Ending& ending) {
  return ending.exited ? "exit status " + std::to_string(ending.status)
                       : "killed by signal " + std::to_string(ending.status) + " (" +
                             strsignal(ending.status) + ")";
}

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << Describe(ending);
}

namespace {

// Builds the child's environment in two steps. First it keeps every inherited variable whose name
// the launch does not mention. Then it adds each launch entry that has a value, so an entry with
// nothing removes the variable. For example, XCOMPOSEFILE="/dev/null" replaces an inherited
// XCOMPOSEFILE, and DBUS_SESSION_BUS_ADDRESS with nothing leaves it out entirely.
std::vector<std::string> EnvironmentFor(const Launch& launch) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    const std::string name = variable.substr(0, variable.find('='));
    if (!launch.environment.contains(name)) result.push_back(variable);
  }
  for (const auto& [name, value] : launch.environment) {
    if (value) result.push_back(name + "=" + *value);
  }
  return result;
}

// The pointers point into `strings`, so that vector must stay alive and unresized until the spawn
// has used them. The trailing null ends the list as posix_spawn expects.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn's file actions, released however Start leaves.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

// Each descriptor the Launch names is opened or copied in the child only, between the fork and the
// exec. posix_spawnp reports failure through its return value rather than errno, so that value is
// what strerror turns into the text in `error`.
std::optional<ChildProcess> ChildProcess::Start(const Launch& launch, std::string& error) {
  FileActions actions;
  if (!launch.stdoutPath.empty()) {
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, launch.stdoutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (!launch.stderrPath.empty()) {
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, launch.stderrPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  // dup2 clears close-on-exec on the copy, so only this one descriptor crosses over.
  if (launch.passFd >= 0) {
    posix_spawn_file_actions_adddup2(actions.get(), launch.passFd, launch.childFd);
  }

  // A copy, because the pointer lists need non-const char* and the launch is const.
  std::vector<std::string> argv = launch.argv;
  std::vector<std::string> envp = EnvironmentFor(launch);
  std::vector<char*> argvPointers = PointersTo(argv);
  std::vector<char*> envpPointers = PointersTo(envp);
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, argvPointers[0], actions.get(), nullptr,
                                  argvPointers.data(), envpPointers.data());
  if (result != 0) {
    error = "cannot start " + launch.argv[0] + ": " + std::strerror(result);
    return std::nullopt;
  }
  return ChildProcess(pid);
}

// A pid of -1 makes the moved-from object's destructor and Stop do nothing.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), ending_(other.ending_) {
  other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // A child still running here would otherwise be left behind with no object to stop it.
    if (pid_ > 0 && !ending_) Stop(std::chrono::milliseconds(0));
    pid_ = other.pid_;
    ending_ = other.ending_;
    other.pid_ = -1;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !ending_) Stop(std::chrono::milliseconds(0));
}

// Returns true once the ending is known, and after that without calling waitpid again. With
// WNOHANG, waitpid returns 0 while the child runs, which yields false.
bool ChildProcess::Reap(int flags) {
  if (ending_) return true;
  int status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(pid_, &status, flags);
  } while (reaped < 0 && errno == EINTR);
  if (reaped != pid_) return false;
  // A status that is neither an exit nor a signal is recorded as signal 0.
  ending_ = WIFEXITED(status) ? Ending::Exited(WEXITSTATUS(status))
                              : Ending{false, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
  return true;
}

std::optional<Ending> ChildProcess::WaitForEnd(std::chrono::milliseconds timeout) {
  // Checks every 10 ms until the child is reaped or the timeout passes.
  PollUntil(timeout, [&] { return Reap(WNOHANG); });
  return ending_;
}

bool ChildProcess::Running() {
  return !Reap(WNOHANG);
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (pid_ <= 0 || Reap(WNOHANG)) return;
  kill(pid_, SIGTERM);
  // With a grace of zero, SIGKILL follows SIGTERM at once.
  if (grace.count() > 0 && WaitForEnd(grace)) return;
  kill(pid_, SIGKILL);
  // Blocks until the kernel has the child's status, so no zombie remains.
  Reap(0);
}

std::optional<long> ChildProcess::ResidentKib() const {
  return StatusKib("VmRSS:");
}

std::optional<long> ChildProcess::PeakResidentKib() const {
  return StatusKib("VmHWM:");
}

// /proc status lines read like "VmHWM:   12345 kB", so the number is the word after the label.
// After reaping, the pid no longer names this child, hence nothing.
std::optional<long> ChildProcess::StatusKib(const std::string& field) const {
  if (pid_ <= 0 || ending_) return std::nullopt;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string word;
  while (status >> word) {
    if (word == field) {
      long kib = 0;
      if (status >> kib) return kib;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace quenvale::harness
