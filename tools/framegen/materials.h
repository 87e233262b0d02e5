// The surface finishes of the mechanism and how each reflects light.
#pragma once

#include "tools/framegen/vec3.h"

namespace quenvale::framegen {

enum MaterialId : int {
  kCastAluminium,  // outside of the cylinder and its heads
  kBoreLiner,      // honed steel inside the cylinder
  kSectionFace,    // where the cut-away sliced through the metal
  kPistonAlloy,
  kPistonRing,
  kForgedSteel,  // connecting rods
  kCrankSteel,
  kPolishedSteel,  // journals, pins and bolts
  kPlugCeramic,
  kMaterialCount
};

struct Material {
  Vec3 diffuse;         // linear albedo
  Vec3 specular;        // tint of highlights and reflections
  double shininess;     // Blinn-Phong exponent: higher is smoother
  double reflectivity;  // share of the mirrored surroundings that shows
};

const Material& materialFor(int id);

}  // namespace quenvale::framegen
