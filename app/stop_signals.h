// Ctrl+C and `kill` (SIGINT, SIGTERM) end the program at every stage: while it starts, inside
// waits of the window system that look at nothing else, and while the window runs.
#pragma once

namespace quenvale::app {

// From now on a stop signal ends the program at once, with the status a close request gives.
void EndOnStopSignals();

// From now on a stop signal is only noted, for the next event run to act on as on a close request:
// the window's own quit path then runs, which does more than a signal handler may.
void NoteStopSignals();
bool StopSignalNoted();

}  // namespace quenvale::app
