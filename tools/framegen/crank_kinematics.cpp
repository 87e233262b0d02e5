// Slider-crank geometry of the mechanism for a given frame.
#include "tools/framegen/crank_kinematics.h"

#include <cmath>
#include <numbers>

namespace quenvale::framegen {

double crankAngleDegrees(int frame) {
  // The modulo is applied twice so that negative differences also land in [0, kFrameCount). For
  // example, frame 1 gives -1, then 23, then 345 degrees; frame 2 gives 0.
  const int steps = ((frame - kTopOfTravelFrame) % kFrameCount + kFrameCount) % kFrameCount;
  return steps * kDegreesPerFrame;
}

CrankPose crankPoseAtAngle(double crankAngleRadians) {
  const double across = kCrankRadius * std::sin(crankAngleRadians);
  const double along = kCrankRadius * std::cos(crankAngleRadians);
  // The rod's component along the bore, by Pythagoras. The crank radius of 19 is below the rod
  // length of 92, so the square root's argument stays positive.
  const double rodAlong = std::sqrt(kRodLength * kRodLength - across * across);
  const double pistonPin = along + rodAlong;
  // At angle 0 the pin lies at 19 + 92 = 111, giving 0 travel; at pi it lies at -19 + 92 = 73,
  // giving 38, the stroke.
  return {
      .crankAngleRadians = crankAngleRadians,
      .crankPinAcross = across,
      .crankPinAlong = along,
      .pistonPinAlong = pistonPin,
      .rodTiltRadians = std::asin(across / kRodLength),
      .travelFromTop = (kCrankRadius + kRodLength) - pistonPin,
  };
}

CrankPose crankPoseForFrame(int frame) {
  return crankPoseAtAngle(crankAngleDegrees(frame) * std::numbers::pi / 180.0);
}

}  // namespace quenvale::framegen
