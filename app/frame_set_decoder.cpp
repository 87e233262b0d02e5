// Parallel decoding of the built-in frames into one shared block of pixel memory.
#include "app/frame_set_decoder.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "app/embedded_frames.h"
#include "app/pixel_store.h"

namespace quenvale::app {

namespace {

std::span<const unsigned char> FrameData(int index) {
  return EmbeddedFrame(static_cast<ImageHolder>(index + 1));
}

}  // namespace

FrameSetDecoder::FrameSetDecoder(unsigned threads) {
  // The headers are read first, at a few microseconds each, so that all the pixels fit one block.
  std::array<std::optional<FrameSize>, kImageHolderCount> sizes;
  std::size_t total = 0;
  for (int i = 0; i < kImageHolderCount; ++i) {
    sizes[i] = ReadFrameSize(FrameData(i), frames_[i].error);
    if (sizes[i]) {
      total += FramePicture::SizeInBytes(sizes[i]->width, sizes[i]->height, kDecodedBytesPerPixel);
    }
  }
  const std::shared_ptr<std::byte[]> store = AllocatePixelStore(total);
  std::size_t offset = 0;
  for (int i = 0; i < kImageHolderCount; ++i) {
    if (!sizes[i]) {
      states_[i] = kDone;  // nothing to decode: the error says why
      continue;
    }
    // Each picture holds the whole block through its share of it.
    frames_[i].picture =
        std::make_shared<FramePicture>(sizes[i]->width, sizes[i]->height, kDecodedBytesPerPixel,
                                       std::shared_ptr<std::byte[]>(store, store.get() + offset));
    offset += FramePicture::SizeInBytes(sizes[i]->width, sizes[i]->height, kDecodedBytesPerPixel);
  }

  const unsigned count = std::min(threads, static_cast<unsigned>(kImageHolderCount));
  workers_.reserve(count);
  try {
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // The system gives no more threads (short of memory for their stacks, say): the ones that
    // started and the caller do all the work.
  }
}

FrameSetDecoder::~FrameSetDecoder() {
  // A start that failed has no use for the frames still waiting.
  stopping_ = true;
}

void FrameSetDecoder::Work() {
  for (int index = 0; index < kImageHolderCount && !stopping_; ++index) DecodeIfWaiting(index);
}

bool FrameSetDecoder::DecodeIfWaiting(int index) {
  int expected = kWaiting;
  if (!states_[index].compare_exchange_strong(expected, kDecoding)) return false;
  // Each frame has one decoder, so the frames need no lock; only its state is shared.
  DecodedFrame& frame = frames_[index];
  try {
    if (!DecodeFrameInto(FrameData(index), *frame.picture, frame.error)) {
      frame.picture.reset();
    }
  } catch (const std::bad_alloc&) {
    // Nothing may leave a worker: an exception escaping a thread ends the program with no word.
    // The message is made where it is read, since making it here could fail the same way.
    outOfMemory_[index] = true;
    frame.picture.reset();
  }
  states_[index] = kDone;
  states_[index].notify_all();
  return true;
}

std::shared_ptr<FramePicture> FrameSetDecoder::Take(int index, std::string& error) {
  if (!DecodeIfWaiting(index)) {
    for (int state = states_[index]; state != kDone; state = states_[index]) {
      states_[index].wait(state);
    }
  }
  error = outOfMemory_[index] ? "not enough memory to decode the frames" : frames_[index].error;
  return frames_[index].picture;
}

}  // namespace quenvale::app
