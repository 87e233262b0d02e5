// Libraries under SDL write their own complaints to stderr; while one of these lives, what the
// process writes there goes elsewhere instead, so that the one line the program says stays alone.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace quenvale::app {

class StderrRedirect {
 public:
  // Sends stderr to `target` (a descriptor the caller keeps) until destroyed; does nothing when
  // either descriptor cannot be had.
  explicit StderrRedirect(int target) : saved_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {
    if (saved_ >= 0 && target >= 0) dup2(target, STDERR_FILENO);
  }
  ~StderrRedirect() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StderrRedirect(const StderrRedirect&) = delete;
  StderrRedirect& operator=(const StderrRedirect&) = delete;

 private:
  int saved_;
};

}  // namespace quenvale::app
