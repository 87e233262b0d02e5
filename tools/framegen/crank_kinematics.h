// Where the crank, rods and pistons stand in each frame of the 24-frame cycle. The generator draws
// from it and the asset tests check it, so both agree on which frame is top and bottom of travel.
#pragma once

namespace quenvale::framegen {

inline constexpr int kFrameCount = 24;
inline constexpr double kDegreesPerFrame = 360.0 / kFrameCount;
inline constexpr int kTopOfTravelFrame = 2;

// Millimetres. A short stroke in a wide bore, as the engine's name promises.
inline constexpr double kBore = 100.0;
inline constexpr double kStroke = 38.0;
inline constexpr double kCrankRadius = kStroke / 2;
inline constexpr double kRodLength = 92.0;

// Degrees past top dead centre, in [0, 360). Frames count from 1; any integer wraps onto the cycle.
double crankAngleDegrees(int frame);

// Both pistons move as mirror images through the crank axis, so one throw describes the mechanism.
// Coordinates lie in the plane of the crank's rotation: "along" points up the bore towards the
// upper piston's crown, "across" is perpendicular to it.
struct CrankPose {
  double crankAngleRadians;
  double crankPinAcross, crankPinAlong;  // the upper piston's crank pin
  double pistonPinAlong;                 // the upper piston's wrist pin
  double rodTiltRadians;                 // rod's angle to the bore axis
  double travelFromTop;                  // 0 at top dead centre, kStroke at bottom dead centre
};

CrankPose crankPoseAtAngle(double crankAngleRadians);
CrankPose crankPoseForFrame(int frame);

}  // namespace quenvale::framegen
