// Finish of each material: greys of cast and machined metal, with a painted section face.
#include "tools/framegen/materials.h"

#include <array>

namespace quenvale::framegen {

const Material& materialFor(int id) {
  static const std::array<Material, kMaterialCount> kMaterials{{
      {{0.16, 0.16, 0.17}, {0.45, 0.45, 0.47}, 14, 0.10},   // cast aluminium
      {{0.08, 0.08, 0.09}, {0.60, 0.60, 0.62}, 40, 0.35},   // bore liner
      {{0.55, 0.07, 0.03}, {0.20, 0.18, 0.18}, 20, 0.03},   // section face
      {{0.40, 0.40, 0.41}, {0.80, 0.80, 0.80}, 50, 0.40},   // piston alloy
      {{0.05, 0.05, 0.06}, {0.60, 0.60, 0.62}, 100, 0.30},  // piston ring
      {{0.10, 0.13, 0.20}, {0.70, 0.78, 0.95}, 70, 0.45},   // forged steel
      {{0.26, 0.25, 0.24}, {0.70, 0.68, 0.66}, 50, 0.12},   // crank steel
      {{0.12, 0.12, 0.12}, {0.95, 0.95, 0.95}, 250, 0.75},  // polished steel
      {{0.70, 0.68, 0.62}, {0.50, 0.50, 0.50}, 60, 0.10},   // plug ceramic
  }};
  return kMaterials[id];
}

}  // namespace quenvale::framegen
