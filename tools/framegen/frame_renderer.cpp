// Cameras of the two views, supersampled ray casting and the split of rows across threads.
#include "tools/framegen/frame_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "tools/framegen/crank_kinematics.h"
#include "tools/framegen/mechanism.h"
#include "tools/framegen/shading.h"

namespace quenvale::framegen {
namespace {

constexpr double kDegrees = std::numbers::pi / 180;

// How the mechanism stands: bore axis leaning right and back, crankshaft turned towards the viewer.
constexpr double kYawDegrees = 42, kPitchDegrees = 18, kRollDegrees = -30;
constexpr double kCameraDistance = 1100;
constexpr double kFocalPixels = 1680;
// The two viewpoints of the stereo pair, turned about the mechanism's vertical.
constexpr double kViewSeparationDegrees = 5;
// The near, upper end looks larger and reaches further from the centre, so the optical axis sits
// a little below the box's middle to leave similar black margins above and below.
constexpr double kAxisBelowMiddle = 5;

struct Camera {
  Vec3 eye, forward, right, up;
  double centreX, centreY;  // pixel the optical axis passes through
  int firstColumn, lastColumn;
};

Camera cameraForView(double yawDegrees, double centreX, int firstColumn, int lastColumn) {
  const Vec3 eye =
      RigidTransform::rotationY(yawDegrees * kDegrees).applyToPoint({0, 0, kCameraDistance});
  const Vec3 forward = normalized(-eye);
  const Vec3 right = normalized(cross(forward, {0, 1, 0}));
  return {eye,         forward,
          right,       cross(right, forward),
          centreX,     (kDrawingTop + kDrawingBottom + 1) / 2.0 + kAxisBelowMiddle,
          firstColumn, lastColumn};
}

Ray cameraRay(const Camera& camera, double x, double y) {
  const Vec3 direction = camera.forward * kFocalPixels + camera.right * (x - camera.centreX) -
                         camera.up * (y - camera.centreY);
  return {camera.eye, normalized(direction)};
}

std::uint8_t toByte(double linear) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(displayValue(linear), 0.0, 1.0) * 255));
}

// A 4x4 grid of sample positions per pixel. Four of them, a rotated grid, go first; the other
// twelve are taken only where those four see an edge: different surfaces, a fold between faces,
// or a sharp change of brightness such as a highlight's rim.
constexpr int kGrid = 4;
constexpr int kFirstSamples[4][2] = {{1, 0}, {3, 1}, {0, 2}, {2, 3}};
constexpr double kFoldCosine = 0.97;
constexpr double kBrightnessStep = 0.08;

double brightness(Vec3 linear) {
  return displayValue(0.2126 * linear.x + 0.7152 * linear.y + 0.0722 * linear.z);
}

bool seeAnEdge(const RaySample (&samples)[4]) {
  double darkest = 1, brightest = 0;
  for (const RaySample& sample : samples) {
    if (sample.material != samples[0].material) return true;
    if (sample.material >= 0 && dot(sample.normal, samples[0].normal) < kFoldCosine) return true;
    darkest = std::min(darkest, brightness(sample.radiance));
    brightest = std::max(brightest, brightness(sample.radiance));
  }
  return brightest - darkest > kBrightnessStep;
}

Vec3 pixelRadiance(const std::vector<Solid>& parts, const Camera& camera, int column, int row) {
  const auto sample = [&](int sx, int sy) {
    return sampleRay(parts,
                     cameraRay(camera, column + (sx + 0.5) / kGrid, row + (sy + 0.5) / kGrid),
                     sy * kGrid + sx);
  };
  RaySample first[4];
  Vec3 sum;
  for (int k = 0; k < 4; ++k) {
    first[k] = sample(kFirstSamples[k][0], kFirstSamples[k][1]);
    sum += first[k].radiance;
  }
  if (!seeAnEdge(first)) return sum * (1.0 / 4);
  for (int sy = 0; sy < kGrid; ++sy) {
    for (int sx = 0; sx < kGrid; ++sx) {
      if (kFirstSamples[sy][0] == sx) continue;  // one first sample per row of the grid
      sum += sample(sx, sy).radiance;
    }
  }
  return sum * (1.0 / (kGrid * kGrid));
}

void renderRow(const std::vector<Solid>& parts, const Camera& camera, int row, RgbImage& image) {
  for (int column = camera.firstColumn; column <= camera.lastColumn; ++column) {
    const Vec3 radiance = pixelRadiance(parts, camera, column, row);
    std::uint8_t* pixel = &image.pixels[(row * image.width + column) * 3];
    pixel[0] = toByte(radiance.x);
    pixel[1] = toByte(radiance.y);
    pixel[2] = toByte(radiance.z);
  }
}

}  // namespace

RgbImage renderFrame(int frame, unsigned threadCount) {
  const RigidTransform toWorld = RigidTransform::rotationZ(kRollDegrees * kDegrees)
                                     .then(RigidTransform::rotationX(kPitchDegrees * kDegrees))
                                     .then(RigidTransform::rotationY(kYawDegrees * kDegrees));
  // Both views show one and the same object, so the cut-away faces the pair's middle.
  const std::vector<Solid> parts = buildMechanism(crankPoseForFrame(frame), toWorld, {0, 0, 1});

  const int middle = (kDrawingLeft + kDrawingRight + 1) / 2;
  const Camera cameras[] = {
      cameraForView(-kViewSeparationDegrees / 2, (kDrawingLeft + middle) / 2.0, kDrawingLeft,
                    middle - 1),
      cameraForView(kViewSeparationDegrees / 2, (middle + kDrawingRight + 1) / 2.0, middle,
                    kDrawingRight),
  };

  RgbImage image;
  const int rowCount = kDrawingBottom - kDrawingTop + 1;
  std::atomic<int> nextJob{0};
  const auto work = [&] {
    for (int job = nextJob++; job < 2 * rowCount; job = nextJob++) {
      renderRow(parts, cameras[job % 2], kDrawingTop + job / 2, image);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned k = 1; k < std::max(1u, threadCount); ++k) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  return image;
}

}  // namespace quenvale::framegen
