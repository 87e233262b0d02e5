// Splits a JPEG file into its marker segments, so tests can check what the file declares.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quenvale::asset_tests {

namespace marker {
inline constexpr std::uint8_t kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kDqt = 0xDB, kDht = 0xC4;
inline constexpr std::uint8_t kSof0 = 0xC0, kApp0 = 0xE0, kApp15 = 0xEF, kCom = 0xFE;
}  // namespace marker

struct JpegSegment {
  std::uint8_t marker = 0;
  std::vector<std::uint8_t> payload;  // after the length field; empty for SOI and EOI
};

// The segments in file order, SOI to EOI, with the entropy-coded data skipped. Empty when the
// bytes are not a well-formed JPEG stream.
std::optional<std::vector<JpegSegment>> splitSegments(const std::vector<std::uint8_t>& bytes);

}  // namespace quenvale::asset_tests
