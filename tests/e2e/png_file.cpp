// A minimal PNG encoder: signature, IHDR, one IDAT holding a zlib stream of stored blocks, IEND.
#include "tests/e2e/png_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace quenvale::e2e {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Computes the CRC-32 from index `from` to the end of `data`. PutChunk passes the offset of the
// chunk type, so the CRC covers the type and body but not the length field, as PNG requires.
std::uint32_t Crc32(const Bytes& data, std::size_t from) {
  // The 256-entry lookup table is built once, on the first call, and reused by every later call.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < data.size(); ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Adler-32 of the uncompressed bytes, which zlib appends big-endian after the deflate data.
std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Most significant byte first: 0x0102 becomes 00 00 01 02.
void PutBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(Bytes& out, const char (&type)[5], const Bytes& body) {
  PutBigEndian(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian(out, Crc32(out, typeAt));
}

}  // namespace

bool WritePng(const std::string& path, const harness::RgbImage& image) {
  // Each row starts with filter type 0 (none).
  Bytes raw;
  // Each row takes one filter byte plus three bytes per pixel, so a 2x2 image takes 2*(1+6) = 14
  // bytes.
  raw.reserve(static_cast<std::size_t>(image.width * 3 + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), image.at(0, y), image.at(0, y) + image.width * 3);
  }

  // The zlib header names deflate with no preset dictionary; as a 16-bit number it must be a
  // multiple of 31, which 0x7801 is.
  Bytes zlib = {0x78, 0x01};
  constexpr std::size_t kLargestStoredBlock = 65535;
  // A stored block's length field is 16 bits, so 70000 raw bytes become blocks of 65535 and 4465.
  // The loop runs at least once, so empty input still gives one final empty block.
  for (std::size_t at = 0;; at += kLargestStoredBlock) {
    const std::size_t length = std::min(kLargestStoredBlock, raw.size() - at);
    const bool last = at + length >= raw.size();
    // Bit 0 marks the final block; zero type bits mean a stored block.
    zlib.push_back(last ? 1 : 0);
    // LEN, then NLEN, its one's complement, both little-endian; decoders check that they match.
    zlib.push_back(static_cast<std::uint8_t>(length));
    zlib.push_back(static_cast<std::uint8_t>(length >> 8));
    zlib.push_back(static_cast<std::uint8_t>(~length));
    zlib.push_back(static_cast<std::uint8_t>(~length >> 8));
    zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + length);
    if (last) break;
  }
  PutBigEndian(zlib, Adler32(raw));

  Bytes header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, truecolour, no interlace

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  // A failed open or write leaves the stream false, and that becomes the result.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace quenvale::e2e
