// The marker walk the header checks rely on: it must step over scan data exactly, or a marker
// hidden after the scan would go unseen.
#include "tests/assets/jpeg_segments.h"

#include <gtest/gtest.h>

#include <vector>

namespace quenvale::asset_tests {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::uint8_t> markersOf(const Bytes& bytes) {
  const auto segments = splitSegments(bytes);
  std::vector<std::uint8_t> codes;
  if (!segments) return codes;
  for (const JpegSegment& segment : *segments) codes.push_back(segment.marker);
  return codes;
}

TEST(JpegSegments, StepsOverStuffedBytesAndRestartsInScanData) {
  const Bytes stream{0xFF, 0xD8,                                // SOI
                     0xFF, 0xE0, 0x00, 0x04, 0xAA, 0xBB,        // APP0 with two bytes
                     0xFF, 0xDA, 0x00, 0x03, 0x01,              // SOS header
                     0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56,  // data, stuffing, RST3
                     0xFF, 0xFE, 0x00, 0x03, 0x43,              // COM after the scan
                     0xFF, 0xFF, 0xD9};                         // fill byte, EOI
  EXPECT_EQ(markersOf(stream), (std::vector<std::uint8_t>{0xD8, 0xE0, 0xDA, 0xFE, 0xD9}));
  EXPECT_EQ(splitSegments(stream)->at(1).payload, (Bytes{0xAA, 0xBB}));
}

TEST(JpegSegments, RejectsBrokenStreams) {
  const std::vector<Bytes> broken{
      {0x00, 0xD8, 0xFF, 0xD9},                          // no SOI
      {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x00},        // segment longer than the file
      {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x12, 0x34},  // scan never ends
      {0xFF, 0xD8, 0xFF, 0xD9, 0x00},                    // bytes after EOI
  };
  for (const Bytes& bytes : broken) EXPECT_FALSE(splitSegments(bytes).has_value());
}

}  // namespace
}  // namespace quenvale::asset_tests
