// The fixed description from which the platform builds the program's one window: caption, frame,
// the picture area Picture1 and its hidden image holders. Data only; the platform reads it.
#pragma once

#include <array>
#include <string_view>

#include "window/window_services.h"

namespace quenvale {

inline constexpr int kTwipsPerPixel = 15;

struct TwipRect {
  int left, top, width, height;
};

struct WindowDescription {
  std::string_view name;
  std::string_view caption;  // the user guide, the only text the program shows
  bool resizable;            // fixed single border
  bool controlBox;           // system menu and close button
  bool minButton;
  bool maxButton;
  TwipRect clientArea;  // relative to the screen, as designed
};

struct PictureAreaDescription {
  std::string_view name;
  TwipRect bounds;          // relative to the window's client area
  bool alignTop;            // spans the client area's width from its top edge
  int borderPixels;         // thin sunken border
  float scaleWidth;         // Picture1's own coordinate scale over its inner area
  float scaleHeight;
};

struct ImageHolderDescription {
  ImageHolder holder;
  TwipRect bounds;  // relative to Picture1
  bool visible;
};

inline constexpr WindowDescription kTorvanBrisel{
    .name = "TorvanBrisel",
    .caption = "Torvan   Quenvale(Bore:100,Stroke:38)ForHighRevs    No detailed design, just the "
               "general idea                Use: SpaceBar + - / * mouse , .      ESC to Quit",
    .resizable = false,
    .controlBox = false,
    .minButton = false,
    .maxButton = false,
    .clientArea = {45, 435, 15270, 11040},
};

inline constexpr PictureAreaDescription kPicture1{
    .name = "Picture1",
    .bounds = {0, 0, 15270, 11520},
    .alignTop = true,
    .borderPixels = 2,
    .scaleWidth = 14.882802f,
    .scaleHeight = 29.84375f,
};

// Listed in the order the window was laid out; frame order follows the holders' names, not this.
inline constexpr TwipRect kImageHolderBounds{0, 0, 15360, 11520};
inline constexpr std::array<ImageHolderDescription, kImageHolderCount> kImageHolders{{
    {ImageHolder::Image24, kImageHolderBounds, false},
    {ImageHolder::Image23, kImageHolderBounds, false},
    {ImageHolder::Image22, kImageHolderBounds, false},
    {ImageHolder::Image21, kImageHolderBounds, false},
    {ImageHolder::Image20, kImageHolderBounds, false},
    {ImageHolder::Image19, kImageHolderBounds, false},
    {ImageHolder::Image18, kImageHolderBounds, false},
    {ImageHolder::Image17, kImageHolderBounds, false},
    {ImageHolder::Image16, kImageHolderBounds, false},
    {ImageHolder::Image15, kImageHolderBounds, false},
    {ImageHolder::Image14, kImageHolderBounds, false},
    {ImageHolder::Image12, kImageHolderBounds, false},
    {ImageHolder::Image11, kImageHolderBounds, false},
    {ImageHolder::Image13, kImageHolderBounds, false},
    {ImageHolder::Image10, kImageHolderBounds, false},
    {ImageHolder::Image9, kImageHolderBounds, false},
    {ImageHolder::Image8, kImageHolderBounds, false},
    {ImageHolder::Image7, kImageHolderBounds, false},
    {ImageHolder::Image6, kImageHolderBounds, false},
    {ImageHolder::Image5, kImageHolderBounds, false},
    {ImageHolder::Image4, kImageHolderBounds, false},
    {ImageHolder::Image3, kImageHolderBounds, false},
    {ImageHolder::Image2, kImageHolderBounds, false},
    {ImageHolder::Image1, kImageHolderBounds, false},
}};

constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }

}  // namespace quenvale
