// The generator's crank geometry: one closed cycle with top of travel at frame 2, bottom at 14.
#include "tools/framegen/crank_kinematics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quenvale::framegen {
namespace {

TEST(CrankKinematics, TopOfTravelAtFrame2AndBottomAtFrame14) {
  int top = 0, bottom = 0;
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    const double travel = crankPoseForFrame(frame).travelFromTop;
    if (top == 0 || travel < crankPoseForFrame(top).travelFromTop) top = frame;
    if (bottom == 0 || travel > crankPoseForFrame(bottom).travelFromTop) bottom = frame;
  }
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 14);
  EXPECT_NEAR(crankPoseForFrame(2).travelFromTop, 0, 1e-9);
  EXPECT_NEAR(crankPoseForFrame(14).travelFromTop, kStroke, 1e-9);
}

// Down from frame 2 to 14, then up through 24 and 1 back to 2: a single stroke each way.
TEST(CrankKinematics, PistonsMoveOneWayBetweenTopAndBottom) {
  for (int frame = 2; frame < 14; ++frame) {
    EXPECT_LT(crankPoseForFrame(frame).travelFromTop, crankPoseForFrame(frame + 1).travelFromTop)
        << "frame " << frame;
  }
  for (int frame = 14; frame < 26; ++frame) {
    EXPECT_GT(crankPoseForFrame(frame).travelFromTop, crankPoseForFrame(frame + 1).travelFromTop)
        << "frame " << frame;
  }
}

TEST(CrankKinematics, EveryStepTurnsTheCrank15DegreesIncludingFrame24ToFrame1) {
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    const double next = frame == kFrameCount ? crankAngleDegrees(1) : crankAngleDegrees(frame + 1);
    const double step = std::fmod(next - crankAngleDegrees(frame) + 360, 360);
    EXPECT_NEAR(step, 15, 1e-9) << "frame " << frame;
  }
  EXPECT_EQ(crankAngleDegrees(kFrameCount + 1), crankAngleDegrees(1));
  EXPECT_EQ(crankAngleDegrees(0), crankAngleDegrees(kFrameCount));
}

// The rod joins crank pin and wrist pin at its fixed length in every pose, and the crank pin
// keeps to the crank radius.
TEST(CrankKinematics, RodAndCrankKeepTheirLengths) {
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    const CrankPose pose = crankPoseForFrame(frame);
    EXPECT_NEAR(std::hypot(pose.crankPinAcross, pose.crankPinAlong), kCrankRadius, 1e-9);
    EXPECT_NEAR(std::hypot(pose.crankPinAcross, pose.pistonPinAlong - pose.crankPinAlong),
                kRodLength, 1e-9);
    EXPECT_NEAR(std::sin(pose.rodTiltRadians) * kRodLength, pose.crankPinAcross, 1e-9);
  }
}

}  // namespace
}  // namespace quenvale::framegen
