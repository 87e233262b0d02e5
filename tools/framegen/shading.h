// Lighting of the mechanism: three lights with shadows, ambient occlusion, mirrored surroundings
// on the metal, and the mapping from light to display values.
#pragma once

#include <vector>

#include "tools/framegen/solid.h"

namespace quenvale::framegen {

struct RaySample {
  Vec3 radiance;      // black where the ray leaves the scene, so the background stays pure black
  int material = -1;  // of the surface met, -1 for none
  Vec3 normal;
};

// Light arriving along the reversed ray. `sampleIndex` turns the occlusion probes, so that the
// samples of one pixel look in different directions.
RaySample sampleRay(const std::vector<Solid>& parts, const Ray& ray, int sampleIndex);

// Linear light to an sRGB-encoded value in [0, 1]; 0 stays exactly 0.
double displayValue(double linear);

}  // namespace quenvale::framegen
