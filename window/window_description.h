// The fixed description from which the platform builds the program's one window: caption, frame,
// placement and the picture area Picture1. Data only; the platform reads it.
#pragma once

#include <string_view>

#include "window/window_services.h"

namespace quenvale {

inline constexpr int kTwipsPerPixel = 15;

struct TwipRect {
  int left, top, width, height;
};

struct WindowDescription {
  std::string_view caption;  // the user guide, the only text the program shows
  bool resizable;            // false: a fixed single border
  bool controlBox;           // the system menu, which carries the close button
  bool minButton;
  bool maxButton;
  TwipRect clientArea;  // on the screen, as laid out under a frame of the size below
};

// The frame the window was laid out under: its border, and the band of border and caption bar
// above the client area. The window goes where that frame puts its client area.
inline constexpr int kLayoutFrameSidePixels = 3;
inline constexpr int kLayoutFrameTopPixels = 29;

struct PictureAreaDescription {
  TwipRect bounds;   // relative to the window's client area
  bool alignTop;     // spans the client area's width from its top edge, whatever `bounds` says
  int borderPixels;  // thin sunken border
  float scaleWidth;  // Picture1's own coordinate scale over its inner area
  float scaleHeight;
};

inline constexpr WindowDescription kTorvanBrisel{
    .caption =
        "Torvan   Quenvale(Bore:100,Stroke:38)ForHighRevs    No detailed design, just the "
        "general idea                Use: SpaceBar + - / * mouse , .      ESC to Quit",
    .resizable = false,
    .controlBox = false,
    .minButton = false,
    .maxButton = false,
    .clientArea = {45, 435, 15270, 11040},
};

inline constexpr PictureAreaDescription kPicture1{
    .bounds = {0, 0, 15270, 11520},
    .alignTop = true,
    .borderPixels = 2,
    .scaleWidth = 14.882802f,
    .scaleHeight = 29.84375f,
};

constexpr int TwipsToPixels(int twips) {
  return twips / kTwipsPerPixel;
}

struct PixelArea {
  int x, y, width, height;
};

// Where the window's top-left corner goes on the screen, frame included.
constexpr PixelArea WindowPlacement(const WindowDescription& window) {
  return {TwipsToPixels(window.clientArea.left) - kLayoutFrameSidePixels,
          TwipsToPixels(window.clientArea.top) - kLayoutFrameTopPixels,
          TwipsToPixels(window.clientArea.width), TwipsToPixels(window.clientArea.height)};
}

// Picture1 in client-area pixels once its alignment has placed it.
constexpr PixelArea PictureAreaPlacement(const PictureAreaDescription& area,
                                         const WindowDescription& window) {
  if (area.alignTop) {
    return {0, 0, TwipsToPixels(window.clientArea.width), TwipsToPixels(area.bounds.height)};
  }
  return {TwipsToPixels(area.bounds.left), TwipsToPixels(area.bounds.top),
          TwipsToPixels(area.bounds.width), TwipsToPixels(area.bounds.height)};
}

}  // namespace quenvale
