// The window-manager hints' numbers, in the layout that most X11 window managers still read.
#include "app/window_decorations.h"

namespace quenvale::app {

namespace {

// The property's layout as window managers read it: five longs, the first saying which of the
// next ones hold.
constexpr long kFunctionsGiven = 1L << 0;
constexpr long kDecorationsGiven = 1L << 1;
constexpr long kFunctionResize = 1L << 1;
constexpr long kFunctionMove = 1L << 2;
constexpr long kFunctionMinimize = 1L << 3;
constexpr long kFunctionMaximize = 1L << 4;
constexpr long kFunctionClose = 1L << 5;
constexpr long kDecorationBorder = 1L << 1;
constexpr long kDecorationResizeHandles = 1L << 2;
constexpr long kDecorationTitle = 1L << 3;
constexpr long kDecorationMenu = 1L << 4;
constexpr long kDecorationMinimize = 1L << 5;
constexpr long kDecorationMaximize = 1L << 6;

}  // namespace

std::array<long, 5> DecorationHintsFor(const WindowDescription& description) {
  // The system menu carries the close button, so a window without one cannot be closed from its
  // frame either.
  long functions = kFunctionMove;
  long decorations = kDecorationBorder | kDecorationTitle;
  if (description.resizable) {
    functions |= kFunctionResize;
    decorations |= kDecorationResizeHandles;
  }
  if (description.controlBox) {
    functions |= kFunctionClose;
    decorations |= kDecorationMenu;
    if (description.minButton) {
      functions |= kFunctionMinimize;
      decorations |= kDecorationMinimize;
    }
    if (description.maxButton) {
      functions |= kFunctionMaximize;
      decorations |= kDecorationMaximize;
    }
  }
  return {kFunctionsGiven | kDecorationsGiven, functions, decorations, 0, 0};
}

}  // namespace quenvale::app
