// Encodes a frame as the baseline JFIF file that the program embeds.
#pragma once

#include <string>

#include "tools/framegen/frame_renderer.h"

namespace quenvale::framegen {

// One quality for every frame, so all 24 files carry the same quantisation tables. It keeps each
// file near 50 kB, and its luma DC step (13) quantises pure black so that it decodes back to 0:
// at some neighbouring qualities (61 to 64, 68 to 70) the background would come back as 1.
inline constexpr int kJpegQuality = 60;

// Baseline, one interleaved scan, luma 2x2 and chroma 1x1, standard Huffman tables, JFIF 1.01 at
// 96 dots per inch and no other marker. Returns false when the file cannot be written.
bool writeJpegFile(const RgbImage& image, const std::string& path);

}  // namespace quenvale::framegen
