// libjpeg compression with every setting that shapes the file pinned down explicitly.
#include "tools/framegen/jpeg_writer.h"

#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace quenvale::framegen {
namespace {

void pinEncoderSettings(jpeg_compress_struct& encoder) {
  // jpeg_set_defaults overwrites most fields and needs in_color_space already set, so it comes
  // first and every assignment after it overrides a default.
  jpeg_set_defaults(&encoder);
  jpeg_set_colorspace(&encoder, JCS_YCbCr);
  // Forcing baseline keeps every quantisation entry within 1 to 255.
  jpeg_set_quality(&encoder, kJpegQuality, TRUE);
  encoder.optimize_coding = FALSE;
  encoder.arith_code = FALSE;
  encoder.dct_method = JDCT_ISLOW;
  encoder.restart_interval = 0;
  encoder.write_JFIF_header = TRUE;
  encoder.JFIF_major_version = 1;
  encoder.JFIF_minor_version = 1;
  encoder.density_unit = 1;  // dots per inch
  encoder.X_density = 96;
  encoder.Y_density = 96;
  encoder.write_Adobe_marker = FALSE;
  // Luma at 2x2 with both chroma components at 1x1 halves chroma in each direction.
  encoder.comp_info[0].h_samp_factor = 2;
  encoder.comp_info[0].v_samp_factor = 2;
  for (int chroma = 1; chroma <= 2; ++chroma) {
    encoder.comp_info[chroma].h_samp_factor = 1;
    encoder.comp_info[chroma].v_samp_factor = 1;
  }
}

}  // namespace

bool writeJpegFile(const RgbImage& image, const std::string& path) {
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  // With libjpeg's standard error manager, a fatal encoder error exits the process. A false return
  // therefore comes only from writing the file.
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);

  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows the output buffer itself; `size` holds its final length after
  // jpeg_finish_compress.
  jpeg_mem_dest(&encoder, &buffer, &size);
  encoder.image_width = image.width;
  encoder.image_height = image.height;
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  pinEncoderSettings(encoder);

  jpeg_start_compress(&encoder, TRUE);
  while (encoder.next_scanline < encoder.image_height) {
    // Rows are packed RGB bytes, so scanline 1 starts at 1 × 1024 × 3 = byte 3072.
    JSAMPROW row = const_cast<JSAMPROW>(&image.pixels[encoder.next_scanline * image.width * 3]);
    jpeg_write_scanlines(&encoder, &row, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);

  // The buffer is freed only after jpeg_destroy_compress, and on every return path.
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(buffer), static_cast<std::streamsize>(size));
  // False when the file could not be opened or the write failed.
  return static_cast<bool>(file);
}

}  // namespace quenvale::framegen
