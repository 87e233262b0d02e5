// JPEG decoding through the TurboJPEG API.
#include "app/frame_decoder.h"

#include <turbojpeg.h>

#include <string>

namespace quenvale::app {

namespace {

// Frees the decoder however the caller leaves.
struct DecompressorDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Decompressor = std::unique_ptr<void, DecompressorDeleter>;

// Far beyond any frame, and it keeps a damaged header from asking for gigabytes.
constexpr int kLargestSide = 4096;

// A fresh decoder, or nothing with the reason in `error`.
Decompressor NewDecompressor(std::string& error) {
  // A null handle from tjInitDecompress leaves the pointer empty; the deleter is never called on
  // it, and the error comes from the library's global message.
  Decompressor decompressor(tjInitDecompress());
  if (!decompressor) error = tjGetErrorStr2(nullptr);
  return decompressor;
}

std::optional<FrameSize> ReadSize(void* handle, std::span<const unsigned char> jpeg,
                                  std::string& error) {
  // Checked here so that an empty span gets its own message rather than whatever the header reader
  // reports.
  if (jpeg.empty()) {
    error = "no JPEG data";
    return std::nullopt;
  }
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling,
                          &colorspace) != 0) {
    error = tjGetErrorStr2(handle);
    return std::nullopt;
  }
  // Checks both ends: a header that declares 0 x 480 or 5000 x 100 is refused before any pixel
  // memory is sized from it.
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
    error =
        "image size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range";
    return std::nullopt;
  }
  return FrameSize{width, height};
}

}  // namespace

// Each call makes and frees its own decoder, so calls on different threads share no handle.
std::optional<FrameSize> ReadFrameSize(std::span<const unsigned char> jpeg, std::string& error) {
  const Decompressor decompressor = NewDecompressor(error);
  if (!decompressor) return std::nullopt;
  return ReadSize(decompressor.get(), jpeg, error);
}

bool DecodeFrameInto(std::span<const unsigned char> jpeg, FramePicture& picture,
                     std::string& error) {
  const Decompressor decompressor = NewDecompressor(error);
  if (!decompressor) return false;
  const std::optional<FrameSize> size = ReadSize(decompressor.get(), jpeg, error);
  if (!size) return false;
  // The target must already match: a 640 x 480 picture with 3 bytes per pixel, or any other size,
  // is refused before decoding.
  if (size->width != picture.width() || size->height != picture.height() ||
      picture.bytesPerPixel() != kDecodedBytesPerPixel) {
    error = "the picture does not have the image's size";
    return false;
  }
  // The pitch is width times 4, so TurboJPEG writes packed BGRX rows straight into the picture's
  // memory; TJFLAG_STOPONWARNING turns a warning into a nonzero return.
  if (tjDecompress2(decompressor.get(), jpeg.data(), jpeg.size(),
                    reinterpret_cast<unsigned char*>(picture.pixels()), picture.width(),
                    picture.pitch(), picture.height(), TJPF_BGRX, TJFLAG_STOPONWARNING) != 0) {
    error = tjGetErrorStr2(decompressor.get());
    return false;
  }
  return true;
}

DecodedFrame DecodeFrame(std::span<const unsigned char> jpeg) {
  DecodedFrame result;
  const std::optional<FrameSize> size = ReadFrameSize(jpeg, result.error);
  if (!size) return result;
  auto picture = std::make_shared<FramePicture>(size->width, size->height, kDecodedBytesPerPixel);
  // The picture is kept only when decoding succeeds, so a null result always comes with a reason
  // in `error`.
  if (DecodeFrameInto(jpeg, *picture, result.error)) result.picture = std::move(picture);
  return result;
}

}  // namespace quenvale::app
