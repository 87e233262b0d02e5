// Three-component vectors and the few operations the renderer needs on them.
#pragma once

#include <cmath>

namespace quenvale::framegen {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(Vec3 a) {
  return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(Vec3 a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator*(double s, Vec3 a) {
  return a * s;
}
// Componentwise product, not a dot or cross product: {1,2,3} * {2,2,2} gives {2,4,6}.
inline Vec3 operator*(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline Vec3& operator+=(Vec3& a, Vec3 b) {
  return a = a + b;
}

inline double dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a) {
  return std::sqrt(dot(a, a));
}
// A zero vector has length 0, so the scale is 1/0 = infinity and every component becomes 0 ×
// infinity, which is NaN.
inline Vec3 normalized(Vec3 a) {
  return a * (1.0 / length(a));
}
// Mirrors `incoming` across the plane only when `normal` has unit length; e.g. incoming {1,-1,0}
// and normal {0,1,0} give dot -1, so {1,-1,0} - {0,-2,0} = {1,1,0}.
inline Vec3 reflected(Vec3 incoming, Vec3 normal) {
  return incoming - normal * (2.0 * dot(incoming, normal));
}

}  // namespace quenvale::framegen
