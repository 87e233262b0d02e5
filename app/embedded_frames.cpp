// Access to the frame data that the generated assembler file includes with .incbin.
#include "app/embedded_frames.h"

#include <cstddef>

// Where each frame's bytes begin and end, as pairs in holder order (Image1 first); laid down by the
// generated assembler file next to the data itself.
extern "C" const unsigned char* const quenvale_embedded_frames[2 * quenvale::kImageHolderCount];

namespace quenvale::app {

std::span<const unsigned char> EmbeddedFrame(ImageHolder holder) {
  const int index = HolderNumber(holder) - 1;
  if (index < 0 || index >= kImageHolderCount) return {};
  const unsigned char* const begin = quenvale_embedded_frames[2 * index];
  const unsigned char* const end = quenvale_embedded_frames[2 * index + 1];
  return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace quenvale::app
