// The engine mechanism as solids: the cut-away finned cylinder that stands still, and the two
// pistons, rods and crankshaft in the pose of one frame.
#pragma once

#include <vector>

#include "tools/framegen/crank_kinematics.h"
#include "tools/framegen/rigid_transform.h"
#include "tools/framegen/solid.h"

namespace quenvale::framegen {

// The mechanism's own frame: y runs up the bore, z along the crankshaft, the crank centre at the
// origin. `toWorld` places that frame in the scene; `viewDirection` (in the scene, pointing towards
// the viewer) decides which side of the cylinder wall is cut away.
std::vector<Solid> buildMechanism(const CrankPose& pose, const RigidTransform& toWorld,
                                  Vec3 viewDirection);

}  // namespace quenvale::framegen
