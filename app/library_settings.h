// What the program tells the libraries under SDL before they start, so that they skip work it has
// no use for: a session bus to find or start, and a Compose table to parse.
#pragma once

namespace quenvale::app {

// Adjusts this process's environment; call before any thread starts and before SDL_Init. Settings
// the user made stay as they are.
void SpareUnneededLibraryWork();

}  // namespace quenvale::app
