// Turns one frame's JPEG data into the pixels of a FramePicture with libjpeg-turbo.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/frame_picture.h"

namespace quenvale::app {

// Decoded pixels lie in memory as blue, green, red, then an unused byte: the layout of the window
// surfaces the program meets, so that showing a frame is a plain row copy.
inline constexpr int kDecodedBytesPerPixel = 4;

struct FrameSize {
  int width;
  int height;
};

// The size that `jpeg` declares, or nothing (with the reason in `error`) when it is no JPEG or
// declares a size no frame has.
std::optional<FrameSize> ReadFrameSize(std::span<const unsigned char> jpeg, std::string& error);

// Decodes `jpeg` into `picture`, which has the size ReadFrameSize gave and 4 bytes per pixel. Any
// complaint of the decoder, a warning included, is a failure: the frames are built in, so a
// damaged one is a broken build rather than something to show.
bool DecodeFrameInto(std::span<const unsigned char> jpeg, FramePicture& picture,
                     std::string& error);

struct DecodedFrame {
  std::shared_ptr<FramePicture> picture;  // null when decoding failed
  std::string error;                      // why it failed
};

// Both steps in one, into a picture with pixels of its own.
DecodedFrame DecodeFrame(std::span<const unsigned char> jpeg);

}  // namespace quenvale::app
