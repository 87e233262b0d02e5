// Encodes a frame as the baseline JFIF file that the program embeds.
#pragma once

#include <string>

#include "tools/framegen/frame_renderer.h"

namespace quenvale::framegen {

// One quality for every frame, so all 24 files carry the same quantisation tables.
inline constexpr int kJpegQuality = 67;

// Baseline, one interleaved scan, luma 2x2 and chroma 1x1, standard Huffman tables, JFIF 1.01 at
// 96 dots per inch and no other marker. Returns false when the file cannot be written.
bool writeJpegFile(const RgbImage& image, const std::string& path);

}  // namespace quenvale::framegen
