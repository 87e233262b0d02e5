// Ray intersection of primitives and the boolean combination of their spans.
#include "tools/framegen/solid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quenvale::framegen {
namespace {

// Stands in for infinity: the unbounded ends of spans, and boundEntry's answer for a bounding
// sphere that is passed by.
constexpr double kFar = 1e30;
// Direction components smaller than this count as zero, so the slab and radial tests never divide
// by them.
constexpr double kParallel = 1e-12;

// Interval of one slab |p| within [low, high] along a local axis; false when the ray misses it.
bool clipSlab(double origin, double direction, double low, double high, Vec3 axis, Span& span) {
  // A ray parallel to the slab is either inside it for its whole length or never, so the span is
  // kept or dropped unchanged.
  if (std::abs(direction) < kParallel) return origin >= low && origin <= high;
  double tLow = (low - origin) / direction, tHigh = (high - origin) / direction;
  Vec3 nLow = -axis, nHigh = axis;
  // A ray moving towards −axis meets the high face first. For example, origin 5, direction −1 and
  // slab [−1, 1] give tLow 6 and tHigh 4, so after the swap it enters at t 4 through the face
  // whose outward normal is +axis.
  if (tLow > tHigh) {
    std::swap(tLow, tHigh);
    std::swap(nLow, nHigh);
  }
  // Each slab only narrows the span, so clipping several slabs in turn gives their intersection. A
  // span that has shrunk to a point counts as a miss.
  if (tLow > span.enter.t) span.enter = {tLow, nLow};
  if (tHigh < span.exit.t) span.exit = {tHigh, nHigh};
  return span.enter.t < span.exit.t;
}

Span everything() {
  return {{-kFar, {}, 0}, {kFar, {}, 0}};
}

// The primitive pointer lets firstSurface turn the kept normal into world coordinates later, so
// the Solid tree must not move while hits are in use.
void finishPrimitive(const Solid& solid, Span span, SpanList& spans) {
  span.enter.material = span.exit.material = solid.material;
  span.enter.primitive = span.exit.primitive = &solid;
  spans.add(span);
}

// The radial part of a cylinder's surface; false when the ray misses it.
bool clipRadially(double radius, Vec3 o, Vec3 d, Span& span) {
  // Only x and y matter because the axis runs along local z. The span is overwritten rather than
  // narrowed, so this must run first, on everything(). For example, radius 2, o (−5,0,0) and d
  // (1,0,0) give a 1, b −5, c 21 and discriminant 4, so t0 3 and t1 7 with normals (−1,0,0) and
  // (1,0,0).
  const double a = d.x * d.x + d.y * d.y;
  const double c = o.x * o.x + o.y * o.y - radius * radius;
  // A ray along the axis stays inside the radius for its whole length or never comes inside it.
  if (a < kParallel) return c <= 0;
  const double b = o.x * d.x + o.y * d.y;
  const double discriminant = b * b - a * c;
  // A ray that only grazes the surface counts as a miss.
  if (discriminant <= 0) return false;
  const double root = std::sqrt(discriminant);
  const double t0 = (-b - root) / a, t1 = (-b + root) / a;
  const Vec3 p0 = o + d * t0, p1 = o + d * t1;
  span.enter = {t0, Vec3{p0.x, p0.y, 0} * (1 / radius)};
  span.exit = {t1, Vec3{p1.x, p1.y, 0} * (1 / radius)};
  return true;
}

void traceCylinder(const Solid& s, Vec3 o, Vec3 d, SpanList& spans) {
  Span span = everything();
  if (!clipRadially(s.radius, o, d, span)) return;
  if (!clipSlab(o.z, d.z, s.zMin, s.zMax, {0, 0, 1}, span)) return;
  finishPrimitive(s, span, spans);
}

// Visits only the discs whose slabs the ray crosses within the stack's radius, in ray order.
void traceFinStack(const Solid& s, Vec3 o, Vec3 d, SpanList& spans) {
  Span radial = everything();
  if (!clipRadially(s.radius, o, d, radial)) return;
  // Index of the last fin. For 10 fins of thickness 1 every 3, zMax − zMin is 28 and 28 / 3 floors
  // to 9.
  const int lastFin = static_cast<int>((s.zMax - s.zMin) / s.finPitch);
  const auto finAt = [&](double z) { return std::floor((z - s.zMin) / s.finPitch); };
  int from = 0, to = lastFin;
  if (std::abs(d.z) >= kParallel) {
    // Radial entry and exit can still be ±kFar for a ray near the axis; halving keeps the z values
    // finite before they are clamped to the fin indices.
    const double zEnter = o.z + d.z * std::max(radial.enter.t, -kFar / 2);
    const double zExit = o.z + d.z * std::min(radial.exit.t, kFar / 2);
    from = static_cast<int>(std::clamp(finAt(std::min(zEnter, zExit)), 0.0, 1.0 * lastFin));
    to = static_cast<int>(std::clamp(finAt(std::max(zEnter, zExit)), 0.0, 1.0 * lastFin));
  }
  // Fins are visited in ray order, so spans that come from disjoint fins are added already sorted,
  // as SpanList requires.
  const int step = d.z >= 0 ? 1 : -1;
  for (int fin = step > 0 ? from : to; fin >= from && fin <= to; fin += step) {
    const double low = s.zMin + fin * s.finPitch;
    Span span = radial;
    if (clipSlab(o.z, d.z, low, low + s.finThickness, {0, 0, 1}, span)) {
      finishPrimitive(s, span, spans);
    }
  }
}

void traceBox(const Solid& s, Vec3 o, Vec3 d, SpanList& spans) {
  Span span = everything();
  const Vec3 h = s.halfExtents;
  if (!clipSlab(o.x, d.x, -h.x, h.x, {1, 0, 0}, span)) return;
  if (!clipSlab(o.y, d.y, -h.y, h.y, {0, 1, 0}, span)) return;
  if (!clipSlab(o.z, d.z, -h.z, h.z, {0, 0, 1}, span)) return;
  finishPrimitive(s, span, spans);
}

// The half-space is unlimited in x and y; only the plane z = 0 bounds it, and entering from above
// gives normal +z.
void traceHalfSpace(const Solid& s, Vec3 o, Vec3 d, SpanList& spans) {
  Span span = everything();
  if (!clipSlab(o.z, d.z, -kFar, 0, {0, 0, 1}, span)) return;
  finishPrimitive(s, span, spans);
}

bool inside(SolidKind op, bool inFirst, bool inSecond) {
  switch (op) {
    case SolidKind::kUnion:
      return inFirst || inSecond;
    case SolidKind::kIntersection:
      return inFirst && inSecond;
    // Every operation other than union and intersection is treated as difference.
    default:
      return inFirst && !inSecond;
  }
}

// Walks the boundaries of both span lists in ray order and keeps the stretches where the boolean
// operation holds. Surfaces of a subtracted solid face the other way in the result.
void combine(SolidKind op, const SpanList& first, const SpanList& second, SpanList& result) {
  // Both lists must be sorted and disjoint. Union of [1,3] and [2,5] gives [1,5]. [1,5] minus
  // [2,3] gives [1,2] and [3,5], whose cut ends carry the cutter's normals reversed.
  int i = 0, j = 0;
  bool inFirst = false, inSecond = false, inResult = false;
  SurfaceHit enter;
  // The next boundary of a list is the exit of its current span while the ray is inside it, and
  // the entry of that span otherwise.
  const auto boundary = [](const SpanList& list, int index, bool isInside) -> const SurfaceHit& {
    return isInside ? list[index].exit : list[index].enter;
  };
  while (i < first.size() || j < second.size()) {
    // On equal t the first list goes first.
    const bool takeFirst =
        j >= second.size() ||
        (i < first.size() && boundary(first, i, inFirst).t <= boundary(second, j, inSecond).t);
    SurfaceHit hit;
    if (takeFirst) {
      hit = boundary(first, i, inFirst);
      // An index moves on only after its span's exit, so each span yields two events.
      if (inFirst) ++i;
      inFirst = !inFirst;
    } else {
      hit = boundary(second, j, inSecond);
      if (inSecond) ++j;
      inSecond = !inSecond;
      if (op == SolidKind::kDifference) hit.normal = -hit.normal;
    }
    const bool nowInside = inside(op, inFirst, inSecond);
    if (nowInside && !inResult) enter = hit;
    if (!nowInside && inResult) result.add({enter, hit});
    inResult = nowInside;
  }
}

// Tests the distance from the sphere's centre to the ray's whole line, so a sphere behind the
// origin is not skipped; this needs a unit direction. Unbounded solids are never skipped.
bool missesBound(const Solid& solid, const Ray& ray) {
  if (solid.boundRadius < 0) return false;
  const Vec3 toCentre = solid.boundCentre - ray.origin;
  const double along = dot(toCentre, ray.direction);
  return dot(toCentre, toCentre) - along * along > solid.boundRadius * solid.boundRadius;
}

// The centre is the mean of the parts' centres, and the radius reaches the far side of each part's
// sphere. Spheres of radius 1 at (0,0,0) and (4,0,0) give centre (2,0,0) and radius 3. One
// unbounded part leaves the union unbounded.
void setUnionBound(Solid& solid, const std::vector<Solid>& parts) {
  Vec3 centre;
  for (const Solid& part : parts) {
    if (part.boundRadius < 0) return;
    centre += part.boundCentre;
  }
  centre = centre * (1.0 / parts.size());
  double radius = 0;
  for (const Solid& part : parts) {
    radius = std::max(radius, length(part.boundCentre - centre) + part.boundRadius);
  }
  solid.boundCentre = centre;
  solid.boundRadius = radius;
}

}  // namespace

Solid Solid::cylinder(const RigidTransform& placement, double radius, double zMin, double zMax,
                      int material) {
  const double halfLength = (zMax - zMin) / 2;
  Solid solid;
  solid.kind = SolidKind::kCylinder;
  solid.placement = placement;
  solid.radius = radius;
  solid.zMin = zMin;
  solid.zMax = zMax;
  solid.material = material;
  solid.boundCentre = placement.applyToPoint({0, 0, zMin + halfLength});
  // The sphere is centred mid-axis. Radius 3 over z 0..8 gives halfLength 4 and bound 5.
  solid.boundRadius = std::hypot(radius, halfLength);
  return solid;
}

Solid Solid::finStack(const RigidTransform& placement, double radius, double zMin, int finCount,
                      double finThickness, double finPitch, int material) {
  Solid solid =
      cylinder(placement, radius, zMin, zMin + (finCount - 1) * finPitch + finThickness, material);
  solid.kind = SolidKind::kFinStack;
  solid.finThickness = finThickness;
  solid.finPitch = finPitch;
  return solid;
}

Solid Solid::box(const RigidTransform& placement, Vec3 halfExtents, int material) {
  Solid solid;
  solid.kind = SolidKind::kBox;
  solid.placement = placement;
  solid.halfExtents = halfExtents;
  solid.material = material;
  solid.boundCentre = placement.origin;
  solid.boundRadius = length(halfExtents);
  return solid;
}

// boundRadius stays negative, so the half-space is never skipped by its bound.
Solid Solid::halfSpace(const RigidTransform& placement, int material) {
  Solid solid;
  solid.kind = SolidKind::kHalfSpace;
  solid.placement = placement;
  solid.material = material;
  return solid;
}

Solid Solid::unite(std::vector<Solid> parts) {
  Solid solid;
  solid.kind = SolidKind::kUnion;
  setUnionBound(solid, parts);
  solid.children = std::move(parts);
  return solid;
}

Solid Solid::intersect(std::vector<Solid> parts) {
  Solid solid;
  solid.kind = SolidKind::kIntersection;
  for (const Solid& part : parts) {
    // An intersection lies within every child, so the smallest bounded child's sphere serves.
    if (part.boundRadius >= 0 && (solid.boundRadius < 0 || part.boundRadius < solid.boundRadius)) {
      solid.boundCentre = part.boundCentre;
      solid.boundRadius = part.boundRadius;
    }
  }
  solid.children = std::move(parts);
  return solid;
}

Solid Solid::subtract(Solid from, std::vector<Solid> cutters) {
  Solid solid;
  solid.kind = SolidKind::kDifference;
  // A difference never reaches outside the solid it cuts from.
  solid.boundCentre = from.boundCentre;
  solid.boundRadius = from.boundRadius;
  solid.children.push_back(std::move(from));
  for (Solid& cutter : cutters) solid.children.push_back(std::move(cutter));
  return solid;
}

void traceSpans(const Solid& solid, const Ray& ray, SpanList& spans) {
  if (missesBound(solid, ray)) return;
  switch (solid.kind) {
    case SolidKind::kCylinder:
    case SolidKind::kFinStack:
    case SolidKind::kBox:
    case SolidKind::kHalfSpace: {
      // Because placements are rigid, t is the same in local and world frames, so spans from
      // different primitives combine directly.
      const Vec3 o = solid.placement.invertPoint(ray.origin);
      const Vec3 d = solid.placement.invertDirection(ray.direction);
      if (solid.kind == SolidKind::kCylinder) traceCylinder(solid, o, d, spans);
      if (solid.kind == SolidKind::kFinStack) traceFinStack(solid, o, d, spans);
      if (solid.kind == SolidKind::kBox) traceBox(solid, o, d, spans);
      if (solid.kind == SolidKind::kHalfSpace) traceHalfSpace(solid, o, d, spans);
      return;
    }
    default:
      break;
  }
  // Children are folded left to right, alternating between two buffers because a SpanList cannot
  // be copied.
  SpanList buffers[2];
  int current = 0;
  traceSpans(solid.children.front(), ray, buffers[current]);
  for (std::size_t k = 1; k < solid.children.size(); ++k) {
    // With nothing accumulated, intersection and difference stay empty whatever follows.
    if (buffers[current].empty() && solid.kind != SolidKind::kUnion) return;
    SpanList next;
    traceSpans(solid.children[k], ray, next);
    // An empty child leaves a union or difference unchanged. An intersection must still combine
    // with it, which empties the result.
    if (next.empty() && solid.kind != SolidKind::kIntersection) continue;
    buffers[1 - current].clear();
    combine(solid.kind, buffers[current], next, buffers[1 - current]);
    current = 1 - current;
  }
  // add drops spans beyond kCapacity.
  for (int k = 0; k < buffers[current].size(); ++k) spans.add(buffers[current][k]);
}

double boundEntry(const Solid& solid, const Ray& ray) {
  if (solid.boundRadius < 0) return 0;
  const Vec3 toCentre = solid.boundCentre - ray.origin;
  const double along = dot(toCentre, ray.direction);
  const double missBy = dot(toCentre, toCentre) - along * along;
  const double radiusSquared = solid.boundRadius * solid.boundRadius;
  if (missBy > radiusSquared) return kFar;
  // Zero from inside the sphere. Clamping also gives 0 for a sphere behind the origin whose line
  // passes close.
  return std::max(0.0, along - std::sqrt(radiusSquared - missBy));
}

bool firstSurface(const Solid& solid, const Ray& ray, double tMin, SurfaceHit& hit) {
  SpanList spans;
  traceSpans(solid, ray, spans);
  for (int k = 0; k < spans.size(); ++k) {
    // If tMin lies inside a span, the ray starts inside the solid and the surface met is that
    // span's exit.
    const bool entering = spans[k].enter.t > tMin;
    if (entering || spans[k].exit.t > tMin) {
      hit = entering ? spans[k].enter : spans[k].exit;
      hit.normal = hit.primitive->placement.applyToDirection(hit.normal);
      return true;
    }
  }
  return false;
}

}  // namespace quenvale::framegen
