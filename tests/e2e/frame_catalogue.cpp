// Frame recognition by mean absolute difference over the pixels that the moving parts cover.
#include "tests/e2e/frame_catalogue.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include "harness/program_window.h"

namespace quenvale::e2e {

namespace {

// The part of the frames that the window shows: Picture1's inner area.
constexpr int kVisibleWidth = harness::kProgramPictureArea.width;
constexpr int kVisibleHeight = harness::kProgramPictureArea.height;
// A pixel takes part when its brightness differs this much between some two frames: pistons and
// crank, not the standing cylinder or the background, so that neighbouring frames stand apart.
constexpr int kMovingRange = 96;
// Every fourth pixel in each direction is plenty to tell the frames apart, and keeps a look quick.
constexpr int kSampleStep = 4;
// The side of the square that a quick look grabs, and the steps in which it is placed.
constexpr int kSquareSide = 128;
constexpr int kSquareStep = 16;
// The screen shows the very pixels the decoder gives, so a true match is near 0; neighbouring
// frames lie far above this (see Recognised).
constexpr double kMostDistance = 4.0;

struct TurboDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Brightness(const std::uint8_t* p) {
  return p[0] + p[1] + p[2];
}

}  // namespace

FrameCatalogue::FrameCatalogue(const std::string& folder) {
  const std::unique_ptr<void, TurboDeleter> decompressor(tjInitDecompress());
  std::vector<harness::RgbImage> frames;
  for (int n = 1; n <= kFrameCount; ++n) {
    const std::string path = folder + "/Image" + std::to_string(n) + ".jpg";
    std::vector<unsigned char> jpeg = ReadFile(path);
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (jpeg.empty() || tjDecompressHeader3(decompressor.get(), jpeg.data(), jpeg.size(), &width,
                                            &height, &subsampling, &colourspace) != 0) {
      error_ = "cannot read " + path;
      return;
    }
    harness::RgbImage frame(width, height);
    // The program's own decoder settings, so that a frame on screen matches its decoding here.
    if (tjDecompress2(decompressor.get(), jpeg.data(), jpeg.size(), frame.pixels.data(), width,
                      width * 3, height, TJPF_RGB, TJFLAG_STOPONWARNING) != 0) {
      error_ = "cannot decode " + path + ": " + tjGetErrorStr2(decompressor.get());
      return;
    }
    if (width < kVisibleWidth || height < kVisibleHeight) {
      error_ = path + " is smaller than the picture area";
      return;
    }
    frames.push_back(std::move(frame));
  }

  for (int y = 0; y < kVisibleHeight; y += kSampleStep) {
    for (int x = 0; x < kVisibleWidth; x += kSampleStep) {
      int darkest = std::numeric_limits<int>::max(), brightest = 0;
      for (const harness::RgbImage& frame : frames) {
        darkest = std::min(darkest, Brightness(frame.at(x, y)));
        brightest = std::max(brightest, Brightness(frame.at(x, y)));
      }
      if (brightest - darkest >= kMovingRange) samples_.push_back({x, y});
    }
  }
  if (samples_.empty()) {
    error_ = "the frames in " + folder + " do not differ from one another";
    return;
  }
  for (const harness::RgbImage& frame : frames) {
    std::vector<std::uint8_t>& sampled = sampled_.emplace_back();
    for (const Point& p : samples_)
      sampled.insert(sampled.end(), frame.at(p.x, p.y), frame.at(p.x, p.y) + 3);
  }
  frames_ = std::move(frames);
  tellingSquare_ = MostTellingSquare();
}

harness::PixelRect FrameCatalogue::MostTellingSquare() const {
  // The squares that the moving parts cover most...
  std::vector<std::pair<long, harness::PixelRect>> busiest;
  for (int y = 0; y + kSquareSide <= kVisibleHeight; y += kSquareStep) {
    for (int x = 0; x + kSquareSide <= kVisibleWidth; x += kSquareStep) {
      const long inside = std::ranges::count_if(samples_, [&](const Point& p) {
        return p.x >= x && p.y >= y && p.x < x + kSquareSide && p.y < y + kSquareSide;
      });
      busiest.push_back({inside, {x, y, kSquareSide, kSquareSide}});
    }
  }
  const std::size_t candidates = std::min<std::size_t>(busiest.size(), 32);
  std::partial_sort(busiest.begin(), busiest.begin() + candidates, busiest.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });

  // ...and of those, the one where the two most alike frames still differ the most.
  harness::PixelRect best = busiest.front().second;
  double bestClosest = 0;
  for (std::size_t c = 0; c < candidates; ++c) {
    const harness::PixelRect& square = busiest[c].second;
    std::vector<std::size_t> inside;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      const Point& p = samples_[i];
      if (p.x >= square.x && p.y >= square.y && p.x < square.x + square.width &&
          p.y < square.y + square.height) {
        inside.push_back(3 * i);
      }
    }
    if (inside.empty()) continue;
    double closest = std::numeric_limits<double>::infinity();
    for (int a = 0; a < kFrameCount; ++a) {
      for (int b = a + 1; b < kFrameCount; ++b) {
        long total = 0;
        for (const std::size_t at : inside) {
          for (int k = 0; k < 3; ++k) total += std::abs(sampled_[a][at + k] - sampled_[b][at + k]);
        }
        closest = std::min(closest, static_cast<double>(total) / (3.0 * inside.size()));
      }
    }
    if (closest > bestClosest) {
      bestClosest = closest;
      best = square;
    }
  }
  return best;
}

FrameMatch FrameCatalogue::Nearest(const harness::RgbImage& shown, int originX, int originY) const {
  FrameMatch match;
  match.distance = match.runnerUp = std::numeric_limits<double>::infinity();
  // The sample points inside `shown`, with their place in the packed colours.
  std::vector<std::uint8_t> seen;
  std::vector<std::size_t> used;
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const int x = samples_[i].x - originX, y = samples_[i].y - originY;
    if (x < 0 || y < 0 || x >= shown.width || y >= shown.height) continue;
    seen.insert(seen.end(), shown.at(x, y), shown.at(x, y) + 3);
    used.push_back(3 * i);
  }
  if (frames_.empty() || used.empty()) return match;

  for (int frame = 0; frame < kFrameCount; ++frame) {
    const std::vector<std::uint8_t>& colours = sampled_[frame];
    long total = 0;
    for (std::size_t j = 0; j < used.size(); ++j) {
      for (int c = 0; c < 3; ++c) total += std::abs(seen[3 * j + c] - colours[used[j] + c]);
    }
    const double distance = static_cast<double>(total) / (3.0 * used.size());
    if (distance < match.distance) {
      match.runnerUp = match.distance;
      match.distance = distance;
      match.frame = frame;
    } else if (distance < match.runnerUp) {
      match.runnerUp = distance;
    }
  }
  return match;
}

double MeanDifference(const harness::RgbImage& shown, const harness::RgbImage& frame) {
  long total = 0;
  for (int y = 0; y < shown.height; ++y) {
    const std::uint8_t* a = shown.at(0, y);
    const std::uint8_t* b = frame.at(0, y);
    for (int i = 0; i < shown.width * 3; ++i) total += std::abs(a[i] - b[i]);
  }
  return static_cast<double>(total) / (3.0 * shown.width * shown.height);
}

bool FrameCatalogue::Recognised(const FrameMatch& match) {
  return match.frame >= 0 && match.distance <= kMostDistance;
}

}  // namespace quenvale::e2e
