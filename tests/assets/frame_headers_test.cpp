// The committed frame files declare exactly the encoding the program's pictures are made from.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "tests/assets/frame_files.h"
#include "tests/assets/jpeg_segments.h"

namespace quenvale::asset_tests {
namespace {

// A stream that cannot be split is reported as a non-fatal failure and yields an empty list, so
// the caller's own size checks fail without indexing into missing data.
std::vector<JpegSegment> segmentsOf(int frame) {
  const auto segments = splitSegments(readFrameBytes(frame));
  if (!segments) ADD_FAILURE() << framePath(frame) << " is not a well-formed JPEG stream";
  return segments.value_or(std::vector<JpegSegment>{});
}

// Keeps the matching segments in file order.
std::vector<JpegSegment> withMarker(const std::vector<JpegSegment>& segments, std::uint8_t code) {
  std::vector<JpegSegment> found;
  std::copy_if(segments.begin(), segments.end(), std::back_inserter(found),
               [code](const JpegSegment& segment) { return segment.marker == code; });
  return found;
}

// Start-of-frame markers occupy 0xC0 to 0xCF, except the DHT marker and 0xC8 and 0xCC, which the
// JPEG standard gives to other purposes.
bool isStartOfFrame(std::uint8_t code) {
  return code >= 0xC0 && code <= 0xCF && code != marker::kDht && code != 0xC8 && code != 0xCC;
}

// Huffman tables by their class/id byte; each holds its 16 code counts and its symbol values.
using HuffmanTables = std::map<std::uint8_t, std::vector<std::uint8_t>>;

// The tables libjpeg installs by default are the standard ones of the JPEG standard's annex.
HuffmanTables standardHuffmanTables() {
  // A throwaway encoder is built only to read the default tables; jpeg_set_defaults consults
  // in_color_space, so the colour space must be set before it runs.
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  encoder.in_color_space = JCS_RGB;
  encoder.input_components = 3;
  jpeg_set_defaults(&encoder);
  HuffmanTables tables;
  const auto add = [&](int tableClass, int id, const JHUFF_TBL* table) {
    // The key puts the table class in the high nibble and the id in the low nibble, as a DHT
    // segment does: AC table 1 becomes 0x11.
    std::vector<std::uint8_t>& entry = tables[static_cast<std::uint8_t>(tableClass << 4 | id)];
    int symbols = 0;
    // libjpeg leaves bits[0] unused; bits[1..16] count the codes of each length, and their sum is
    // how many symbols to take from huffval.
    for (int length = 1; length <= 16; ++length) {
      entry.push_back(table->bits[length]);
      symbols += table->bits[length];
    }
    entry.insert(entry.end(), table->huffval, table->huffval + symbols);
  };
  // jpeg_set_defaults fills DC and AC tables 0 and 1, so four tables are compared.
  for (int id = 0; id < 2; ++id) {
    add(0, id, encoder.dc_huff_tbl_ptrs[id]);
    add(1, id, encoder.ac_huff_tbl_ptrs[id]);
  }
  jpeg_destroy_compress(&encoder);
  return tables;
}

// Splits DHT payloads into their tables, which an encoder may put in one segment or several.
HuffmanTables huffmanTablesIn(const std::vector<JpegSegment>& segments) {
  HuffmanTables tables;
  for (const JpegSegment& segment : withMarker(segments, marker::kDht)) {
    std::size_t at = 0;
    // Each table is a class/id byte, 16 counts and then its symbols: counts summing to 12 make a
    // 29-byte table. A trailing fragment shorter than 17 bytes is ignored, and a later table with
    // the same class/id replaces an earlier one.
    while (at + 17 <= segment.payload.size()) {
      int symbols = 0;
      for (int k = 1; k <= 16; ++k) symbols += segment.payload[at + k];
      const std::size_t end = std::min(segment.payload.size(), at + 17 + symbols);
      // Stored without the class/id byte so the layout matches standardHuffmanTables.
      tables[segment.payload[at]].assign(segment.payload.begin() + at + 1,
                                         segment.payload.begin() + end);
      at = end;
    }
  }
  return tables;
}

class FrameHeaders : public testing::TestWithParam<int> {};

TEST_P(FrameHeaders, StartsWithJfif101At96DotsPerInch) {
  const auto segments = segmentsOf(GetParam());
  ASSERT_GE(segments.size(), 3u);
  EXPECT_EQ(segments.front().marker, marker::kSoi);
  EXPECT_EQ(segments.back().marker, marker::kEoi);
  ASSERT_EQ(segments[1].marker, marker::kApp0);
  const std::vector<std::uint8_t> jfif{'J', 'F', 'I', 'F', 0,  // identifier
                                       1,   1,                 // version 1.01
                                       1,                      // dots per inch
                                       0,   96,  0,   96,      // horizontal, vertical density
                                       0,   0};                // no thumbnail
  EXPECT_EQ(segments[1].payload, jfif);
}

TEST_P(FrameHeaders, CarriesNoCommentOrOtherApplicationSegment) {
  for (const JpegSegment& segment : segmentsOf(GetParam())) {
    EXPECT_NE(segment.marker, marker::kCom);
    // APP0 is expected and counted below; APP1 to APP15 each fail, naming their number.
    if (segment.marker > marker::kApp0 && segment.marker <= marker::kApp15) {
      ADD_FAILURE() << "APP" << segment.marker - marker::kApp0 << " segment present";
    }
  }
  // Exactly one APP0, so a second JFIF or JFXX segment also fails.
  EXPECT_EQ(withMarker(segmentsOf(GetParam()), marker::kApp0).size(), 1u);
}

TEST_P(FrameHeaders, IsBaseline1024x768WithLuma2x2AndChroma1x1) {
  const auto segments = segmentsOf(GetParam());
  std::vector<std::uint8_t> frameMarkers;
  for (const JpegSegment& segment : segments) {
    if (isStartOfFrame(segment.marker)) frameMarkers.push_back(segment.marker);
  }
  // Exactly one frame header, and it must be baseline SOF0 rather than progressive or extended.
  ASSERT_EQ(frameMarkers, std::vector<std::uint8_t>{marker::kSof0});
  const std::vector<std::uint8_t> sof = withMarker(segments, marker::kSof0).front().payload;
  // 6 bytes for precision, height, width and component count, then three per component for id,
  // sampling and table; the sampling byte is second in each triple, and 0x22 means 2 across and 2
  // down.
  ASSERT_EQ(sof.size(), 6u + 3 * 3);
  EXPECT_EQ(sof[0], 8) << "bits per sample";
  EXPECT_EQ(sof[1] << 8 | sof[2], 768) << "height";
  EXPECT_EQ(sof[3] << 8 | sof[4], 1024) << "width";
  EXPECT_EQ(sof[5], 3) << "components";
  EXPECT_EQ(sof[6 + 1], 0x22) << "luma sampling";
  EXPECT_EQ(sof[9 + 1], 0x11) << "first chroma sampling";
  EXPECT_EQ(sof[12 + 1], 0x11) << "second chroma sampling";
}

TEST_P(FrameHeaders, HasOneScanOverAllComponents) {
  const auto scans = withMarker(segmentsOf(GetParam()), marker::kSos);
  ASSERT_EQ(scans.size(), 1u);
  const std::vector<std::uint8_t>& sos = scans.front().payload;
  // One count byte, two bytes per component, then spectral start, spectral end and the
  // approximation byte; 0, 63 and 0 describe a single sequential scan.
  ASSERT_EQ(sos.size(), 1u + 3 * 2 + 3);
  EXPECT_EQ(sos[0], 3) << "components in the scan";
  EXPECT_EQ(sos[7], 0) << "spectral start";
  EXPECT_EQ(sos[8], 63) << "spectral end";
  EXPECT_EQ(sos[9], 0) << "successive approximation";
}

TEST_P(FrameHeaders, UsesTheStandardHuffmanTablesAnd8BitQuantisation) {
  const auto segments = segmentsOf(GetParam());
  EXPECT_EQ(huffmanTablesIn(segments), standardHuffmanTables());
  for (const JpegSegment& dqt : withMarker(segments, marker::kDqt)) {
    // An 8-bit table takes 65 bytes, a precision/id byte and 64 entries; a high nibble of 1 in
    // that byte would mean 16-bit entries.
    for (std::size_t at = 0; at < dqt.payload.size(); at += 65) {
      EXPECT_EQ(dqt.payload[at] >> 4, 0) << "16-bit quantisation table";
    }
  }
}

// Range excludes its end, so the suite runs frames 1 to 24, named Image1 to Image24.
INSTANTIATE_TEST_SUITE_P(EveryFrame, FrameHeaders, testing::Range(1, kFrameCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Image" + std::to_string(info.param);
                         });

// Whole DQT payloads are compared in order, so identical tables grouped into segments differently
// would still count as different.
TEST(FrameHeadersAcrossFrames, AllShareTheSameQuantisationTables) {
  const auto tablesOf = [](int frame) {
    std::vector<std::vector<std::uint8_t>> tables;
    for (const JpegSegment& dqt : withMarker(segmentsOf(frame), marker::kDqt)) {
      tables.push_back(dqt.payload);
    }
    return tables;
  };
  const auto first = tablesOf(1);
  // Without this, frames lacking DQT segments altogether would all match the empty first list and
  // pass.
  ASSERT_FALSE(first.empty());
  for (int frame = 2; frame <= kFrameCount; ++frame) {
    EXPECT_EQ(tablesOf(frame), first) << "Image" << frame;
  }
}

}  // namespace
}  // namespace quenvale::asset_tests
