// XTest fake events. Each is queued in Xlib until Flush, so a burst reaches the server, and the
// program, in one go.
#include "tests/e2e/xtest_input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace quenvale::e2e {

int XTestInput::Type(char character) {
  // Printable ASCII characters are their own keysyms.
  const auto keysym = static_cast<KeySym>(static_cast<unsigned char>(character));
  const KeyCode key = XKeysymToKeycode(display_, keysym);
  if (key == 0) return 0;
  const bool shifted = XkbKeycodeToKeysym(display_, key, 0, 0) != keysym;
  if (shifted && XkbKeycodeToKeysym(display_, key, 0, 1) != keysym) return 0;
  return PressAndRelease(key, shifted);
}

int XTestInput::Tap(KeySym keysym) {
  const KeyCode key = XKeysymToKeycode(display_, keysym);
  return key == 0 ? 0 : PressAndRelease(key, false);
}

int XTestInput::PressAndRelease(KeyCode key, bool shifted) {
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
  return shifted ? 4 : 2;
}

void XTestInput::MoveTo(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
}

void XTestInput::ClickLeft() {
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
}

void XTestInput::Flush() {
  XFlush(display_);
}

}  // namespace quenvale::e2e
