// Draws Picture1 into the window surface: its sunken border and, inside it, the picture it shows,
// unscaled at the top-left and clipped to the window; and fits the decoded frames to the surface.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_picture.h"
#include "window/window_description.h"

struct SDL_Surface;

namespace quenvale::app {

struct Colour {
  std::uint8_t red, green, blue;
};
// Picture1's plain face, which the window shows before its first picture.
inline constexpr Colour kPicture1Face{212, 208, 200};

// All of Picture1, border included. False when the surface cannot be drawn on.
bool DrawPicture1(SDL_Surface* surface, const FramePicture* shown);
// Picture1's inner area alone: the picture, or the face where there is none. The part of the
// window drawn; nothing when the surface cannot be drawn on.
std::optional<PixelArea> DrawPicture1Inner(SDL_Surface* surface, const FramePicture* shown);

// `decoded` as `surface` takes it: the picture itself where its pixels already fit, a copy in the
// surface's format otherwise (done once per frame, at start-up). Null, with the reason in `error`,
// when it cannot be converted.
std::shared_ptr<const FramePicture> FittedTo(const SDL_Surface* surface,
                                             std::shared_ptr<FramePicture> decoded,
                                             std::string& error);

// The window surface is memory that nothing has touched yet: taking its pages one fault at a time
// while the first frame is drawn costs ten times what asking for them all at once does.
void MapInAtOnce(SDL_Surface* surface);

}  // namespace quenvale::app
