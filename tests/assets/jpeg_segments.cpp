// Walks marker segments and steps over entropy-coded data, where 0xFF is stuffed or a restart.
#include "tests/assets/jpeg_segments.h"

namespace quenvale::asset_tests {

std::optional<std::vector<JpegSegment>> splitSegments(const std::vector<std::uint8_t>& bytes) {
  std::vector<JpegSegment> segments;
  std::size_t at = 0;
  const auto readMarker = [&]() -> std::optional<std::uint8_t> {
    if (at >= bytes.size() || bytes[at] != 0xFF) return std::nullopt;
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;  // fill bytes
    if (at >= bytes.size()) return std::nullopt;
    return bytes[at++];
  };

  const auto first = readMarker();
  if (first != marker::kSoi) return std::nullopt;
  segments.push_back({marker::kSoi, {}});
  while (true) {
    const auto code = readMarker();
    if (!code) return std::nullopt;
    if (*code == marker::kEoi) {
      segments.push_back({marker::kEoi, {}});
      return at == bytes.size() ? std::optional(segments) : std::nullopt;
    }
    if (at + 2 > bytes.size()) return std::nullopt;
    const std::size_t length = bytes[at] << 8 | bytes[at + 1];
    if (length < 2 || at + length > bytes.size()) return std::nullopt;
    segments.push_back({*code, {bytes.begin() + at + 2, bytes.begin() + at + length}});
    at += length;
    if (*code != marker::kSos) continue;
    // Entropy-coded data runs to the next marker that is neither stuffing (FF 00) nor a restart.
    while (at + 1 < bytes.size() &&
           !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && bytes[at + 1] != 0xFF &&
             (bytes[at + 1] < 0xD0 || bytes[at + 1] > 0xD7))) {
      ++at;
    }
  }
}

}  // namespace quenvale::asset_tests
