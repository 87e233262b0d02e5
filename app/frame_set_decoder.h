// Decodes all the built-in frames on worker threads while the caller goes on with other work, and
// hands each one out as soon as it alone is ready.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/frame_decoder.h"
#include "window/window_services.h"

namespace quenvale::app {

class FrameSetDecoder {
 public:
  // Reads the frames' sizes, takes one block of memory for all of them, and starts decoding into
  // it on up to `threads` threads. Throws std::bad_alloc when the block cannot be had; fewer
  // threads than asked for (none included) only make the caller decode more itself.
  explicit FrameSetDecoder(unsigned threads);
  ~FrameSetDecoder();  // lets the workers finish the frames they hold, and waits for them
  FrameSetDecoder(const FrameSetDecoder&) = delete;
  FrameSetDecoder& operator=(const FrameSetDecoder&) = delete;

  // The frame of image holder `index` + 1, once it is decoded: decodes it here when no worker has
  // taken it yet, otherwise waits for the worker that has. Null, with the reason in `error`, when
  // it could not be decoded.
  std::shared_ptr<FramePicture> Take(int index, std::string& error);

 private:
  enum State : int { kWaiting, kDecoding, kDone };

  // Takes the frames no one has taken yet, in holder order, until none is left.
  void Work();
  // Decodes frame `index` if no one else has taken it; true when this call did.
  bool DecodeIfWaiting(int index);

  std::array<DecodedFrame, kImageHolderCount> frames_;
  std::array<bool, kImageHolderCount> outOfMemory_{};         // the frame's decoder ran short
  std::array<std::atomic<int>, kImageHolderCount> states_{};  // each a State
  std::atomic<bool> stopping_{false};                         // the workers take no further frame
  std::vector<std::jthread> workers_;  // last, so they are joined before the frames go away
};

}  // namespace quenvale::app
