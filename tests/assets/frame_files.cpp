// Reads frame files from the source tree and decodes them with libjpeg.
#include "tests/assets/frame_files.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quenvale::asset_tests {
namespace {

// libjpeg reports a broken stream by calling error_exit, which must not return.
struct DecoderErrors {
  // manager comes first, so decoder->err, which points at manager, can be cast back to the whole
  // DecoderErrors to reach resume.
  jpeg_error_mgr manager;
  std::jmp_buf resume;
};

// Jumps back to the setjmp in decodeFrame instead of letting libjpeg's default handler exit the
// process.
[[noreturn]] void leaveDecoder(j_common_ptr decoder) {
  std::longjmp(reinterpret_cast<DecoderErrors*>(decoder->err)->resume, 1);
}

}  // namespace

std::string framePath(int frame) {
  return std::string(QUENVALE_FRAMES_DIR) + "/Image" + std::to_string(frame) + ".jpg";
}

std::vector<std::uint8_t> readFrameBytes(int frame) {
  std::ifstream file(framePath(frame), std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + framePath(frame));
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

DecodedFrame decodeFrame(int frame) {
  const std::vector<std::uint8_t> bytes = readFrameBytes(frame);
  jpeg_decompress_struct decoder{};
  DecoderErrors errors{};
  decoder.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = leaveDecoder;
  DecodedFrame decoded;
  // setjmp returns zero when first called and non-zero once leaveDecoder jumps here, which turns
  // any libjpeg failure after this point into a runtime_error.
  if (setjmp(errors.resume)) {
    jpeg_destroy_decompress(&decoder);
    throw std::runtime_error("cannot decode " + framePath(frame));
  }
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, bytes.data(), bytes.size());
  jpeg_read_header(&decoder, TRUE);
  // Set after the header is read and before decompression starts, so each output pixel is three
  // bytes, whatever colour space the file uses.
  decoder.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decoder);

  decoded.width = static_cast<int>(decoder.output_width);
  decoded.height = static_cast<int>(decoder.output_height);
  // One byte per channel, row after row: a 1024 x 768 frame needs 2,359,296 bytes.
  decoded.rgb.resize(static_cast<std::size_t>(decoded.width) * decoded.height * 3);
  // output_scanline counts the rows already read, so each pass writes the next row at byte offset
  // scanline * width * 3.
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row =
        &decoded.rgb[static_cast<std::size_t>(decoder.output_scanline) * decoded.width * 3];
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return decoded;
}

}  // namespace quenvale::asset_tests
