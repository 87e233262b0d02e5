// Rotation plus translation that places a part's own frame in its parent's frame.
#pragma once

#include <cmath>

#include "tools/framegen/vec3.h"

namespace quenvale::framegen {

struct RigidTransform {
  // The local axes expressed in the parent frame, and where the local origin lies there.
  Vec3 xAxis{1, 0, 0}, yAxis{0, 1, 0}, zAxis{0, 0, 1};
  Vec3 origin{};

  Vec3 applyToPoint(Vec3 p) const { return xAxis * p.x + yAxis * p.y + zAxis * p.z + origin; }
  Vec3 applyToDirection(Vec3 d) const { return xAxis * d.x + yAxis * d.y + zAxis * d.z; }
  Vec3 invertPoint(Vec3 p) const { return invertDirection(p - origin); }
  Vec3 invertDirection(Vec3 d) const { return {dot(d, xAxis), dot(d, yAxis), dot(d, zAxis)}; }

  // this ∘ inner: first inner, then this.
  RigidTransform then(const RigidTransform& inner) const {
    return {applyToDirection(inner.xAxis), applyToDirection(inner.yAxis),
            applyToDirection(inner.zAxis), applyToPoint(inner.origin)};
  }

  static RigidTransform translation(Vec3 offset) { return {.origin = offset}; }
  static RigidTransform rotationX(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {{1, 0, 0}, {0, c, s}, {0, -s, c}, {}};
  }
  static RigidTransform rotationY(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}, {}};
  }
  static RigidTransform rotationZ(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}, {}};
  }
};

}  // namespace quenvale::framegen
