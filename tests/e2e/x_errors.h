// X errors as the tests meet them: requests on a window that has just gone are expected (the
// program ends in several tests), so errors are counted, never fatal.
#pragma once

#include <X11/Xlib.h>

namespace quenvale::e2e {

// Installs the counting handler in place of Xlib's default, which would end the test process.
void CountXErrors();

// How many X errors arrive while it lives; call XSync before asking.
class XErrorCount {
 public:
  XErrorCount();
  bool Any() const;

 private:
  unsigned long start_;
};

}  // namespace quenvale::e2e
