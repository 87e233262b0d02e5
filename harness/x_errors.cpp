// The process-wide X error handler of the harness's X connections.
#include "harness/x_errors.h"

#include <atomic>

namespace quenvale::harness {

namespace {

std::atomic<unsigned long> errorsSeen{0};

int CountError(Display*, XErrorEvent*) {
  ++errorsSeen;
  return 0;
}

}  // namespace

void CountXErrors() {
  XSetErrorHandler(CountError);
}

XErrorCount::XErrorCount() : start_(errorsSeen.load()) {
  CountXErrors();
}

bool XErrorCount::Any() const {
  return errorsSeen.load() != start_;
}

}  // namespace quenvale::harness
