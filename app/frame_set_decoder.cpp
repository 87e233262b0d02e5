// Parallel decoding of the built-in frames into one shared block of pixel memory.
#include "app/frame_set_decoder.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "app/embedded_frames.h"
#include "app/pixel_store.h"

namespace quenvale::app {

namespace {

std::span<const unsigned char> FrameData(int index) {
  return EmbeddedFrame(static_cast<ImageHolder>(index + 1));
}

}  // namespace

FrameSetDecoder::FrameSetDecoder(PixelOrder order, unsigned threads) : order_(order) {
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
    if (!sizes[i]) continue;
    // Each picture holds the whole block through its share of it.
    frames_[i].picture =
        std::make_shared<FramePicture>(sizes[i]->width, sizes[i]->height, kDecodedBytesPerPixel,
                                       std::shared_ptr<std::byte[]>(store, store.get() + offset));
    offset += FramePicture::SizeInBytes(sizes[i]->width, sizes[i]->height, kDecodedBytesPerPixel);
  }

  const unsigned count = std::clamp(threads, 1u, static_cast<unsigned>(kImageHolderCount));
  workers_.reserve(count);
  for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

void FrameSetDecoder::Work() {
  // Each worker touches only the frames it took, so they need no lock.
  for (int index = next_++; index < kImageHolderCount; index = next_++) {
    DecodedFrame& frame = frames_[index];
    if (frame.picture && !DecodeFrameInto(FrameData(index), order_, *frame.picture, frame.error)) {
      frame.picture.reset();
    }
  }
}

std::array<DecodedFrame, kImageHolderCount> FrameSetDecoder::Collect() {
  Work();            // the caller has nothing better to do than take the frames still waiting
  workers_.clear();  // joins
  return std::move(frames_);
}

}  // namespace quenvale::app
