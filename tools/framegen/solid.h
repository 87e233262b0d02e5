// Solids built from analytic primitives with boolean operations, and where a ray meets them.
#pragma once

#include <vector>

#include "tools/framegen/rigid_transform.h"
#include "tools/framegen/vec3.h"

namespace quenvale::framegen {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

struct Solid;

// A crossing of a solid's surface. While spans are combined the normal stays in the frame of the
// primitive it belongs to; firstSurface turns only the one that is kept into world coordinates.
struct SurfaceHit {
  double t = 0;
  Vec3 normal;  // points out of the solid
  int material = 0;
  const Solid* primitive = nullptr;
};

// A stretch of the ray that lies inside a solid.
struct Span {
  SurfaceHit enter, exit;
};

// The spans of one ray through one solid, sorted and disjoint. Every part of the mechanism is
// simple enough that a ray crosses it only a handful of times. Slots stay uninitialised until
// used: clearing and filling these lists is the renderer's innermost loop.
class SpanList {
 public:
  static constexpr int kCapacity = 12;
  SpanList() = default;
  SpanList(const SpanList&) = delete;
  SpanList& operator=(const SpanList&) = delete;

  void add(const Span& span) {
    if (count_ < kCapacity) slots_[count_++].span = span;
  }
  void clear() { count_ = 0; }
  int size() const { return count_; }
  const Span& operator[](int i) const { return slots_[i].span; }
  bool empty() const { return count_ == 0; }

 private:
  union Slot {
    Slot() {}
    Span span;
  };
  Slot slots_[kCapacity];
  int count_ = 0;
};

enum class SolidKind { kCylinder, kFinStack, kBox, kHalfSpace, kUnion, kIntersection, kDifference };

// Primitives live in their own frame: a cylinder along local z from zMin to zMax, a fin stack
// (discs of finThickness every finPitch along z from zMin, up to zMax), a box centred on the
// origin, a half-space below the local z = 0 plane. A difference takes the remaining children away
// from its first; the surfaces they cut show their material.
struct Solid {
  SolidKind kind = SolidKind::kUnion;
  RigidTransform placement;  // local frame in world coordinates, for primitives
  double radius = 0;
  double zMin = 0, zMax = 0;
  double finThickness = 0, finPitch = 0;
  Vec3 halfExtents;
  int material = 0;
  std::vector<Solid> children;
  Vec3 boundCentre;
  double boundRadius = -1;  // negative: unbounded

  static Solid cylinder(const RigidTransform& placement, double radius, double zMin, double zMax,
                        int material);
  static Solid finStack(const RigidTransform& placement, double radius, double zMin, int finCount,
                        double finThickness, double finPitch, int material);
  static Solid box(const RigidTransform& placement, Vec3 halfExtents, int material);
  static Solid halfSpace(const RigidTransform& placement, int material);
  static Solid unite(std::vector<Solid> parts);
  static Solid intersect(std::vector<Solid> parts);
  static Solid subtract(Solid from, std::vector<Solid> cutters);
};

void traceSpans(const Solid& solid, const Ray& ray, SpanList& spans);

// Distance along the ray to the solid's bounding sphere: 0 from inside it, infinite when the ray
// passes it by, and 0 for unbounded solids.
double boundEntry(const Solid& solid, const Ray& ray);

// The first surface the ray crosses beyond tMin, if any, with its normal in world coordinates.
bool firstSurface(const Solid& solid, const Ray& ray, double tMin, SurfaceHit& hit);

}  // namespace quenvale::framegen
