// Keyboard and pointer input straight through the X test extension: the events a real keyboard
// and mouse make, at a rate no child process per event could reach.
#pragma once

#include <X11/Xlib.h>

namespace quenvale::e2e {

class XTestInput {
 public:
  explicit XTestInput(Display* display) : display_(display) {}

  // Presses and releases the keys that type `character` (printable ASCII), Shift included when
  // the layout needs it. Returns how many events that made: none when no key gives it.
  int Type(char character);
  // Presses and releases a key by its keysym (Return, Tab, ...); returns the events made.
  int Tap(KeySym keysym);
  void MoveTo(int x, int y);
  void ClickLeft();
  // Sends what is queued to the server.
  void Flush();

 private:
  int PressAndRelease(KeyCode key, bool shifted);
  Display* display_;
};

}  // namespace quenvale::e2e
