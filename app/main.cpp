// The program's start: builds the platform and the window, raises Activate, and is the one place
// where a failure ends the program with a message.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/sdl_platform.h"
#include "app/stop_signals.h"
#include "app/x11_display.h"
#include "window/animation_window.h"
#include "window/run_time_error.h"

namespace {

// One line on stderr; by the time it is called the window is already closed.
int Fail(const std::string& message) {
  std::fprintf(stderr, "quenvale: %s\n", message.c_str());
  return EXIT_FAILURE;
}

// Returns only through an exception: the window's Activate never comes back.
void Run() {
  quenvale::app::SdlPlatform platform;
  quenvale::TorvanBrisel window(platform);
  platform.Attach(window);
  // From here on the window's own event runs take the signals, and quit as on a close request.
  quenvale::app::NoteStopSignals();
  platform.RaiseActivate();
}

}  // namespace

int main() {
#if defined(M_ARENA_MAX)
  // The frame decoders each make a few small allocations while the window opens. A heap of its
  // own for every thread would set 64 MiB of address space aside each, which decides whether the
  // program starts at all under a memory limit; one shared heap serves them without a wait.
  mallopt(M_ARENA_MAX, 1);
#endif
  quenvale::app::EndOnStopSignals();
  quenvale::app::EndOnLostXConnection();
  // Whatever escapes the window unwinds to here; leaving Run has closed the window and shut SDL
  // down before the message goes out.
  try {
    Run();
  } catch (const quenvale::app::StartupError& error) {
    return Fail(error.what());
  } catch (const quenvale::RunTimeError& error) {
    return Fail("run-time error " + std::to_string(static_cast<int>(error.code())) + ": " +
                error.what());
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  // Activate came back, which the window never does; treat it as the fault it is.
  return Fail("the window stopped running");
}
