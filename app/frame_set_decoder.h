// Decodes all the built-in frames on worker threads while the caller goes on with other work.
#pragma once

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "app/frame_decoder.h"
#include "window/window_services.h"

namespace quenvale::app {

class FrameSetDecoder {
 public:
  // Reads the frames' sizes, takes one block of memory for all of them, and starts decoding into
  // it on up to `threads` threads (at least one).
  FrameSetDecoder(PixelOrder order, unsigned threads);

  // Decodes what no worker has taken yet, then waits for the workers; element i belongs to image
  // holder i+1. Call once.
  std::array<DecodedFrame, kImageHolderCount> Collect();

 private:
  void Work();

  PixelOrder order_;
  std::atomic<int> next_{0};  // the next frame a worker takes, as an index
  std::array<DecodedFrame, kImageHolderCount> frames_;
  std::vector<std::jthread> workers_;  // last, so they are joined before the frames go away
};

}  // namespace quenvale::app
