// A decoded frame held in the window surface's own pixel layout, so that showing it is a plain
// row copy.
#pragma once

#include <cstddef>
#include <memory>

#include "window/window_services.h"

namespace quenvale::app {

class FramePicture final : public Picture {
 public:
  // Pixels in `storage`, rows packed without padding; the picture keeps the storage alive, so
  // several pictures can share one block.
  FramePicture(int width, int height, int bytesPerPixel, std::shared_ptr<std::byte[]> storage)
      : width_(width),
        height_(height),
        bytesPerPixel_(bytesPerPixel),
        pixels_(std::move(storage)) {}
  // Pixels of its own, not yet initialised.
  FramePicture(int width, int height, int bytesPerPixel)
      : FramePicture(width, height, bytesPerPixel,
                     std::make_unique_for_overwrite<std::byte[]>(
                         SizeInBytes(width, height, bytesPerPixel))) {}

  static std::size_t SizeInBytes(int width, int height, int bytesPerPixel) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
           static_cast<std::size_t>(bytesPerPixel);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  int bytesPerPixel() const { return bytesPerPixel_; }
  int pitch() const { return width_ * bytesPerPixel_; }

  std::byte* pixels() { return pixels_.get(); }
  const std::byte* pixels() const { return pixels_.get(); }
  const std::byte* Row(int y) const {
    return pixels_.get() + static_cast<std::size_t>(y) * pitch();
  }

 private:
  int width_;
  int height_;
  int bytesPerPixel_;
  std::shared_ptr<std::byte[]> pixels_;
};

}  // namespace quenvale::app
