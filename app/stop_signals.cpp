// The stop signals' handler and the one flag it shares with the event run.
#include "app/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

namespace quenvale::app {

namespace {

// A signal handler sees only what is reachable without the program's help, hence file scope.
volatile sig_atomic_t eventRunsAct = 0;
volatile sig_atomic_t stopNoted = 0;

void OnStopSignal(int) {
  if (eventRunsAct) {
    stopNoted = 1;
    return;
  }
  // Nothing can be cleaned up from here, and nothing needs to be: the window system drops the
  // window of a client that has gone.
  _exit(EXIT_SUCCESS);
}

}  // namespace

void EndOnStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction previous {};
    // A signal the caller chose to ignore (as a shell does for a background job's Ctrl+C) stays
    // ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void NoteStopSignals() {
  eventRunsAct = 1;
}

bool StopSignalNoted() {
  return stopNoted != 0;
}

}  // namespace quenvale::app
