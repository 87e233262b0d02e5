// X errors as a driver of the program meets them: requests on a window that has just gone, or is
// not yet viewable, are expected (the program ends in several tests, and the start-up probe looks
// for a window that is still coming up), so errors are counted, never fatal.
#pragma once

#include <X11/Xlib.h>

namespace quenvale::harness {

// Installs the counting handler in place of Xlib's default, which would end this process.
void CountXErrors();

// How many X errors arrive while it lives; call XSync before asking.
class XErrorCount {
 public:
  XErrorCount();
  bool Any() const;

 private:
  unsigned long start_;
};

}  // namespace quenvale::harness
