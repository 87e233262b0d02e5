// Decoding the built-in frames, alone and all together, and refusing damaged data.
#include "app/frame_decoder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/embedded_frames.h"
#include "app/frame_set_decoder.h"

namespace quenvale::app {
namespace {

std::span<const unsigned char> Frame(int number) {
  return EmbeddedFrame(static_cast<ImageHolder>(number));
}

// The frame as plain R, G, B bytes, decoded straight through TurboJPEG as a reference.
std::vector<unsigned char> ReferenceRgb(std::span<const unsigned char> jpeg, int width,
                                        int height) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  tjhandle handle = tjInitDecompress();
  EXPECT_EQ(tjDecompress2(handle, jpeg.data(), jpeg.size(), rgb.data(), width, width * 3, height,
                          TJPF_RGB, 0),
            0);
  tjDestroy(handle);
  return rgb;
}

TEST(EmbeddedFrames, AreTwentyFourJpegs) {
  for (int number = 1; number <= kImageHolderCount; ++number) {
    const std::span<const unsigned char> data = Frame(number);
    ASSERT_GT(data.size(), 4u) << "Image" << number;
    EXPECT_EQ(data[0], 0xFF);  // start-of-image marker
    EXPECT_EQ(data[1], 0xD8);
    EXPECT_EQ(data[data.size() - 2], 0xFF);  // end-of-image marker: nothing cut off or added
    EXPECT_EQ(data[data.size() - 1], 0xD9);
  }
  EXPECT_NE(Frame(1).data(), Frame(2).data());
}

TEST(FrameDecoder, DecodesAFrameAtItsFullSize) {
  const DecodedFrame decoded = DecodeFrame(Frame(1));
  ASSERT_NE(decoded.picture, nullptr) << decoded.error;
  EXPECT_EQ(decoded.picture->width(), 1024);
  EXPECT_EQ(decoded.picture->height(), 768);
  EXPECT_EQ(decoded.picture->bytesPerPixel(), 4);
  EXPECT_EQ(decoded.picture->pitch(), 4096);
}

// Blue, green and red land in the bytes that the order's name gives them, against a decode to
// plain RGB; a frame with all three channels at work, so that a swap of any two shows.
TEST(FrameDecoder, WritesBgrxAsNamed) {
  constexpr int kBlue = 0, kGreen = 1, kRed = 2;  // byte offsets within a pixel
  const std::span<const unsigned char> jpeg = Frame(7);
  const std::vector<unsigned char> rgb = ReferenceRgb(jpeg, 1024, 768);
  const DecodedFrame decoded = DecodeFrame(jpeg);
  ASSERT_NE(decoded.picture, nullptr) << decoded.error;
  const auto* pixels = reinterpret_cast<const unsigned char*>(decoded.picture->pixels());
  int mismatches = 0;
  int pixelsWithThreeDistinctChannels = 0;
  for (std::size_t i = 0; i < 1024u * 768u; ++i) {
    mismatches += pixels[4 * i + kRed] != rgb[3 * i] || pixels[4 * i + kGreen] != rgb[3 * i + 1] ||
                  pixels[4 * i + kBlue] != rgb[3 * i + 2];
    pixelsWithThreeDistinctChannels += rgb[3 * i] != rgb[3 * i + 1] &&
                                       rgb[3 * i + 1] != rgb[3 * i + 2] &&
                                       rgb[3 * i] != rgb[3 * i + 2];
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(pixelsWithThreeDistinctChannels, 1000);
}

TEST(FrameDecoder, RefusesDamagedData) {
  const std::span<const unsigned char> frame = Frame(3);
  const std::vector<unsigned char> garbage(4096, 0x5A);
  const std::vector<unsigned char> headerOnly(frame.begin(), frame.begin() + 600);
  const std::vector<unsigned char> truncated(frame.begin(), frame.begin() + frame.size() / 2);
  struct DamageCase {
    const char* what;
    std::span<const unsigned char> data;
  };
  const DamageCase cases[] = {
      {"empty", {}},
      {"not a JPEG", garbage},
      {"header only", headerOnly},
      {"cut in half", truncated},
  };
  for (const DamageCase& c : cases) {
    const DecodedFrame decoded = DecodeFrame(c.data);
    EXPECT_EQ(decoded.picture, nullptr) << c.what;
    EXPECT_FALSE(decoded.error.empty()) << c.what;
  }
}

TEST(FrameDecoder, RefusesAPictureOfAnotherSize) {
  FramePicture tooSmall(1024, 767, 4);
  std::string error;
  EXPECT_FALSE(DecodeFrameInto(Frame(1), tooSmall, error));
  EXPECT_FALSE(error.empty());
}

// Decoding on several threads gives each holder its own frame, exactly as decoding it alone does,
// whether a frame is asked for before or after its worker got to it.
TEST(FrameSetDecoder, GivesEveryHolderItsOwnFrame) {
  for (const unsigned threads : {0u, 1u, 4u}) {
    FrameSetDecoder decoder(threads);
    // Last first: the caller decodes what no worker has taken, and waits for what one holds.
    for (int i = kImageHolderCount - 1; i >= 0; --i) {
      std::string error;
      const std::shared_ptr<FramePicture> frame = decoder.Take(i, error);
      ASSERT_NE(frame, nullptr) << "Image" << i + 1 << ": " << error;
      const DecodedFrame alone = DecodeFrame(Frame(i + 1));
      ASSERT_NE(alone.picture, nullptr);
      ASSERT_EQ(frame->width(), alone.picture->width());
      ASSERT_EQ(frame->height(), alone.picture->height());
      EXPECT_EQ(std::memcmp(frame->pixels(), alone.picture->pixels(),
                            FramePicture::SizeInBytes(1024, 768, 4)),
                0)
          << "Image" << i + 1 << " with " << threads << " threads";
    }
  }
}

TEST(FrameSetDecoder, KeepsThePixelsAfterTheDecoderIsGone) {
  std::shared_ptr<FramePicture> last;
  {
    FrameSetDecoder decoder(2);
    std::string error;
    last = decoder.Take(kImageHolderCount - 1, error);
  }
  ASSERT_NE(last, nullptr);
  const DecodedFrame alone = DecodeFrame(Frame(kImageHolderCount));
  ASSERT_NE(alone.picture, nullptr);
  EXPECT_EQ(
      std::memcmp(last->pixels(), alone.picture->pixels(), FramePicture::SizeInBytes(1024, 768, 4)),
      0);
}

}  // namespace
}  // namespace quenvale::app
