// Renders the 24 frames of the mechanism's cycle and writes them as Image1.jpg .. Image24.jpg.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "tools/framegen/crank_kinematics.h"
#include "tools/framegen/frame_renderer.h"
#include "tools/framegen/jpeg_writer.h"

int main(int argc, char** argv) {
  using namespace quenvale::framegen;
  // Exactly one argument is accepted; exit code 2 means usage, 1 means a frame could not be
  // written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  // An existing directory is accepted; a failure to create it throws rather than returning.
  std::filesystem::create_directories(directory);
  // hardware_concurrency may report 0, so at least one thread is used.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const auto start = std::chrono::steady_clock::now();

  // File numbers equal frame numbers, which count from 1 as renderFrame expects.
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    const std::filesystem::path path = directory / ("Image" + std::to_string(frame) + ".jpg");
    if (!writeJpegFile(renderFrame(frame, threads), path.string())) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    // The size is read back from the written file rather than taken from the encoder.
    std::printf("%s  %ju bytes\n", path.c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
  }
  // The elapsed time covers rendering, encoding and writing all frames.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%d frames in %.1f s on %u threads\n", kFrameCount, elapsed.count(), threads);
  return 0;
}
