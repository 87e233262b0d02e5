// Uses the program's own decoder, so only the threads and the memory differ from its start-up.
#include "bench/decode_reference.h"

#include <sys/mman.h>

#include <array>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/embedded_frames.h"
#include "app/frame_decoder.h"

namespace quenvale::bench {

namespace {

// A fresh anonymous mapping with no advice: each 4 KiB page is faulted in and zeroed when the
// decoder first writes it, as with a plain allocation in a new process. Unmapped afterwards, so
// the next round starts from untouched memory again.
class FreshMemory {
 public:
  explicit FreshMemory(std::size_t bytes)
      : bytes_(bytes),
        base_(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {
    if (base_ == MAP_FAILED) throw std::runtime_error("cannot map memory for the frames");
  }
  ~FreshMemory() { munmap(base_, bytes_); }
  FreshMemory(const FreshMemory&) = delete;
  FreshMemory& operator=(const FreshMemory&) = delete;

  std::byte* data() const { return static_cast<std::byte*>(base_); }

 private:
  std::size_t bytes_;
  void* base_;
};

std::span<const unsigned char> FrameData(int number) {
  return app::EmbeddedFrame(static_cast<ImageHolder>(number));
}

}  // namespace

double DecodeAllFramesOnOneThread() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  std::string error;
  std::array<app::FrameSize, kImageHolderCount> sizes;
  std::size_t total = 0;
  for (int i = 0; i < kImageHolderCount; ++i) {
    const std::optional<app::FrameSize> size = app::ReadFrameSize(FrameData(i + 1), error);
    if (!size) throw std::runtime_error("Image" + std::to_string(i + 1) + ": " + error);
    sizes[i] = *size;
    total += app::FramePicture::SizeInBytes(size->width, size->height, app::kDecodedBytesPerPixel);
  }

  const FreshMemory memory(total);
  std::size_t offset = 0;
  for (int i = 0; i < kImageHolderCount; ++i) {
    const auto [width, height] = sizes[i];
    // A picture over its own part of the mapping, which outlives it.
    app::FramePicture picture(
        width, height, app::kDecodedBytesPerPixel,
        std::shared_ptr<std::byte[]>(memory.data() + offset, [](std::byte*) {}));
    if (!app::DecodeFrameInto(FrameData(i + 1), app::PixelOrder::Bgrx, picture, error)) {
      throw std::runtime_error("Image" + std::to_string(i + 1) + ": " + error);
    }
    offset += app::FramePicture::SizeInBytes(width, height, app::kDecodedBytesPerPixel);
  }
  // Taken before the mapping goes: giving memory back is no part of decoding.
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace quenvale::bench
