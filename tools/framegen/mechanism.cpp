// Geometry of the mechanism in millimetres, built from cylinders, boxes and cutting half-spaces.
#include "tools/framegen/mechanism.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/framegen/materials.h"

namespace quenvale::framegen {
namespace {

constexpr double kPi = std::numbers::pi;

// The cylinder.
constexpr double kBoreRadius = kBore / 2;
constexpr double kBarrelRadius = 58;
constexpr double kBarrelEnd = 132;  // where the heads sit
constexpr double kHeadBase = 138;   // the head's solid plate, above it its fins
constexpr double kHeadTop = 151;    // where the spark plug's boss starts
constexpr double kPlugSeat = 156;
constexpr double kFinRadius = 74;
constexpr double kFlangeRadius = 68;
constexpr double kCutEnd = 119;  // the cut-away stops below the flanges

// Moving parts.
constexpr double kPistonRadius = 49.3;
constexpr double kCrownAbovePin = 18;
constexpr double kSkirtBelowPin = 22;
constexpr double kThrowOffset = 12;  // each rod runs in its own plane along the crankshaft

RigidTransform frameWithZAxis(Vec3 zAxis, Vec3 origin) {
  const Vec3 helper = std::abs(zAxis.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec3 xAxis = normalized(cross(helper, zAxis));
  return {xAxis, cross(zAxis, xAxis), zAxis, origin};
}

// Makes solids in a given local frame, so each part can be described in its own coordinates.
class PartBuilder {
 public:
  explicit PartBuilder(const RigidTransform& toWorld) : toWorld_(toWorld) {}

  PartBuilder within(const RigidTransform& local) const {
    return PartBuilder(toWorld_.then(local));
  }

  // Along y, the bore's direction.
  Solid alongY(double radius, double y0, double y1, int material, double x = 0,
               double z = 0) const {
    const RigidTransform placement = toWorld_.then(RigidTransform::translation({x, 0, z}))
                                         .then(RigidTransform::rotationX(-kPi / 2));
    return Solid::cylinder(placement, radius, std::min(y0, y1), std::max(y0, y1), material);
  }

  // Cooling fins: `count` discs along y, the lowest starting at y0.
  Solid finsAlongY(double radius, double y0, int count, double thickness, double pitch,
                   int material) const {
    const RigidTransform placement = toWorld_.then(RigidTransform::rotationX(-kPi / 2));
    return Solid::finStack(placement, radius, y0, count, thickness, pitch, material);
  }

  // Along z, the crankshaft's direction.
  Solid alongZ(double radius, double z0, double z1, int material, double x = 0,
               double y = 0) const {
    return Solid::cylinder(toWorld_.then(RigidTransform::translation({x, y, 0})), radius,
                           std::min(z0, z1), std::max(z0, z1), material);
  }

  Solid box(Vec3 centre, Vec3 halfExtents, int material) const {
    return Solid::box(toWorld_.then(RigidTransform::translation(centre)), halfExtents, material);
  }

  // Everything on the far side of the plane from `outwardNormal`.
  Solid halfSpace(Vec3 outwardNormal, Vec3 throughPoint, int material) const {
    return Solid::halfSpace(toWorld_.then(frameWithZAxis(normalized(outwardNormal), throughPoint)),
                            material);
  }

 private:
  RigidTransform toWorld_;
};

// The wedge of wall facing the viewer that the cut-away removes, between two planes through the
// bore axis, so that the section faces turn slightly towards the viewer.
Solid cutAwayWedge(const PartBuilder& part, Vec3 viewInMechanism) {
  const Vec3 centre = normalized(Vec3{viewInMechanism.x, 0, viewInMechanism.z});
  const Vec3 side = cross(Vec3{0, 1, 0}, centre);
  const double halfAngle = 68 * kPi / 180;
  const Vec3 bound1 = centre * std::sin(halfAngle) + side * std::cos(halfAngle);
  const Vec3 bound2 = centre * std::sin(halfAngle) - side * std::cos(halfAngle);
  return Solid::intersect({
      part.halfSpace(-bound1, {}, kSectionFace),
      part.halfSpace(-bound2, {}, kSectionFace),
      part.halfSpace({0, 1, 0}, {0, kCutEnd, 0}, kSectionFace),
      part.halfSpace({0, -1, 0}, {0, -kCutEnd, 0}, kSectionFace),
  });
}

// Fins, flange, head and its bolts at one end of the cylinder; `side` is +1 for the upper end.
// Grouped so that rays through the middle of the cylinder skip them all.
Solid cylinderEnd(const PartBuilder& part, double side) {
  constexpr int kFins = 7;
  constexpr double kFinThickness = 4, kFinPitch = 11.5, kFirstFin = 38;
  const double finsFrom =
      side > 0 ? kFirstFin : -(kFirstFin + (kFins - 1) * kFinPitch + kFinThickness);
  std::vector<Solid> bolts;
  for (int bolt = 0; bolt < 6; ++bolt) {
    const double angle = (30 + 60 * bolt) * kPi / 180;
    bolts.push_back(part.alongY(5, side * kBarrelEnd, side * (kBarrelEnd + 7), kPolishedSteel,
                                63 * std::cos(angle), 63 * std::sin(angle)));
  }
  return Solid::unite({
      part.finsAlongY(kFinRadius, finsFrom, kFins, kFinThickness, kFinPitch, kCastAluminium),
      part.alongY(kFlangeRadius, side * 122, side * kBarrelEnd, kCastAluminium),
      part.alongY(60, side * kBarrelEnd, side * kHeadBase, kCastAluminium),
      part.finsAlongY(56, side > 0 ? kHeadBase + 1 : -kHeadTop, 3, 2.5, 5, kCastAluminium),
      part.alongY(38, side * kHeadBase, side * kHeadTop, kCastAluminium),
      part.alongY(18, side * kHeadTop, side * kPlugSeat, kCastAluminium),
      Solid::unite(std::move(bolts)),
  });
}

Solid cylinderHousing(const PartBuilder& part, Vec3 viewInMechanism) {
  return Solid::subtract(Solid::unite({
                             part.alongY(kBarrelRadius, -kBarrelEnd, kBarrelEnd, kCastAluminium),
                             // Only the rear main bearing: the front one would lie in the cut-away.
                             part.alongZ(28, -80, -40, kCastAluminium),
                             cylinderEnd(part, 1),
                             cylinderEnd(part, -1),
                         }),
                         {
                             part.alongY(kBoreRadius, -kBarrelEnd - 4, kBarrelEnd + 4, kBoreLiner),
                             part.alongZ(15, -81, 81, kPolishedSteel),
                             cutAwayWedge(part, viewInMechanism),
                         });
}

Solid sparkPlug(const PartBuilder& part, double side) {
  return Solid::unite({
      part.alongY(10, side * kPlugSeat, side * (kPlugSeat + 8), kPolishedSteel),
      part.alongY(6, side * (kPlugSeat + 8), side * (kPlugSeat + 27), kPlugCeramic),
      part.alongY(3, side * (kPlugSeat + 27), side * (kPlugSeat + 34), kPolishedSteel),
  });
}

// `side` is +1 for the upper piston and -1 for the lower one, its mirror image.
Solid piston(const PartBuilder& part, double pinAlong, double side) {
  const double pin = side * pinAlong;
  const double crown = pin + side * kCrownAbovePin;
  std::vector<Solid> parts;
  parts.push_back(Solid::subtract(
      part.alongY(kPistonRadius, pin - side * kSkirtBelowPin, crown, kPistonAlloy),
      {part.alongY(41, pin - side * (kSkirtBelowPin + 1), crown - side * 9, kPistonAlloy)}));
  for (double ringBelowCrown : {4.0, 8.5, 13.0}) {
    const double y = crown - side * ringBelowCrown;
    parts.push_back(part.alongY(kPistonRadius + 0.35, y - 1, y + 1, kPistonRing));
  }
  parts.push_back(part.alongZ(10, -41, 41, kPolishedSteel, 0, pin));
  return Solid::unite(std::move(parts));
}

// An I-section rod in its own frame: big end at the origin, small end up the local y axis.
Solid connectingRod(const PartBuilder& part) {
  const double length = kRodLength;
  const double beamHalf = length / 2 - 12;
  return Solid::unite({
      part.alongZ(20, -7, 7, kForgedSteel),
      part.alongZ(13.5, -6, 6, kForgedSteel, 0, length),
      Solid::subtract(part.box({0, length / 2, 0}, {7.5, beamHalf, 5.5}, kForgedSteel),
                      {part.box({0, length / 2, 5.5}, {4.5, beamHalf - 4, 2.6}, kForgedSteel),
                       part.box({0, length / 2, -5.5}, {4.5, beamHalf - 4, 2.6}, kForgedSteel)}),
      part.alongY(3.5, -18, 18, kPolishedSteel, 15, 0),  // cap bolts through the big end
      part.alongY(3.5, -18, 18, kPolishedSteel, -15, 0),
  });
}

RigidTransform rodFrame(Vec3 bigEnd, Vec3 smallEnd) {
  const Vec3 yAxis = normalized(smallEnd - bigEnd);
  const Vec3 zAxis{0, 0, 1};
  return {cross(yAxis, zAxis), yAxis, zAxis, bigEnd};
}

// One web in the crank's frame: a lobe around its pin and a counterweight opposite.
Solid crankWeb(const PartBuilder& part, double pinSide, double z0, double z1) {
  const double r = kCrankRadius;
  const double zMid = (z0 + z1) / 2, halfThickness = (z1 - z0) / 2;
  return Solid::unite({
      part.alongZ(19, z0, z1, kCrankSteel, 0, pinSide * r),
      part.box({0, pinSide * r / 2, zMid}, {19, r / 2, halfThickness}, kCrankSteel),
      part.alongZ(22, z0, z1, kCrankSteel),
      Solid::intersect(
          {part.alongZ(44, z0, z1, kCrankSteel), part.halfSpace({0, pinSide, 0}, {}, kCrankSteel)}),
  });
}

// The crankshaft in its own frame, already turned: the upper throw lies on +y.
Solid crankshaft(const PartBuilder& part) {
  const double r = kCrankRadius;
  const double zA = kThrowOffset, zB = -kThrowOffset;
  return Solid::unite({
      part.alongZ(14, -92, -28, kPolishedSteel),
      part.alongZ(14, 28, 40, kPolishedSteel),
      part.alongZ(10, 40, 54, kCrankSteel),
      part.box({0, 10, 47}, {3, 1.5, 6}, kPolishedSteel),  // key on the nose
      crankWeb(part, 1, 20, 28),
      crankWeb(part, -1, -28, -20),
      part.alongZ(19, -4, 4, kCrankSteel, 0, r),
      part.alongZ(19, -4, 4, kCrankSteel, 0, -r),
      part.box({0, 0, 0}, {19, r, 4}, kCrankSteel),
      part.alongZ(11, zA - 8, zA + 8, kPolishedSteel, 0, r),
      part.alongZ(11, zB - 8, zB + 8, kPolishedSteel, 0, -r),
  });
}

}  // namespace

std::vector<Solid> buildMechanism(const CrankPose& pose, const RigidTransform& toWorld,
                                  Vec3 viewDirection) {
  const PartBuilder mechanism(toWorld);
  const Vec3 viewInMechanism = toWorld.invertDirection(viewDirection);
  std::vector<Solid> parts;
  parts.push_back(cylinderHousing(mechanism, viewInMechanism));
  parts.push_back(sparkPlug(mechanism, 1));
  parts.push_back(sparkPlug(mechanism, -1));
  parts.push_back(piston(mechanism, pose.pistonPinAlong, 1));
  parts.push_back(piston(mechanism, pose.pistonPinAlong, -1));

  const Vec3 pinA{pose.crankPinAcross, pose.crankPinAlong, kThrowOffset};
  const Vec3 pinB{-pose.crankPinAcross, -pose.crankPinAlong, -kThrowOffset};
  parts.push_back(
      connectingRod(mechanism.within(rodFrame(pinA, {0, pose.pistonPinAlong, kThrowOffset}))));
  parts.push_back(
      connectingRod(mechanism.within(rodFrame(pinB, {0, -pose.pistonPinAlong, -kThrowOffset}))));
  parts.push_back(crankshaft(mechanism.within(RigidTransform::rotationZ(-pose.crankAngleRadians))));
  return parts;
}

}  // namespace quenvale::framegen
