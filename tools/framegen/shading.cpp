// Blinn-Phong lighting with shadow rays, ambient occlusion and one bounce of reflection into a
// dark studio.
#include "tools/framegen/shading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/framegen/materials.h"

namespace quenvale::framegen {
namespace {

// Millimetres a secondary ray starts off its surface, against self-shadowing.
constexpr double kSurfaceOffset = 0.02;
// How far a crevice's walls may be and still darken it, in millimetres.
constexpr double kOcclusionReach = 40;
constexpr int kOcclusionProbes = 2;
constexpr double kExposure = 0.9;
// Finishes at least this reflective mirror the mechanism itself; duller ones would only blur it,
// so they mirror just the studio.
constexpr double kMirrorsSceneFrom = 0.3;

struct Light {
  Vec3 towardsLight;
  Vec3 colour;
  bool castsShadows;
};

const std::array<Light, 3>& lights() {
  static const std::array<Light, 3> kLights{{
      {normalized({-0.75, 0.55, 0.45}), {2.0, 1.9, 1.75}, true},   // warm key, above left
      {normalized({0.6, -0.2, 0.75}), {0.16, 0.19, 0.26}, false},  // cool fill, low right
      {normalized({0.55, 0.45, -0.7}), {1.2, 1.25, 1.4}, true},    // rim from behind right
  }};
  return kLights;
}

double smoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// What polished metal mirrors: a dim studio with a softbox by the key light and a strip overhead.
Vec3 studio(Vec3 direction) {
  double light = 0.02 + 0.08 * std::max(0.0, direction.y);
  light += 3.0 * smoothStep(0.90, 0.97, dot(direction, lights()[0].towardsLight));
  light += 1.0 * smoothStep(0.80, 0.92, direction.y) * smoothStep(-0.2, 0.4, direction.z);
  light += 0.8 * smoothStep(0.88, 0.96, dot(direction, lights()[2].towardsLight));
  return Vec3{1.0, 0.98, 0.95} * light;
}

// The parts' bounding spheres spare most tests once a near surface is known.
bool nearestSurface(const std::vector<Solid>& parts, const Ray& ray, SurfaceHit& nearest) {
  bool found = false;
  for (const Solid& part : parts) {
    if (found && boundEntry(part, ray) > nearest.t) continue;
    SurfaceHit hit;
    if (firstSurface(part, ray, 0, hit) && (!found || hit.t < nearest.t)) {
      nearest = hit;
      found = true;
    }
  }
  return found;
}

bool occludedWithin(const std::vector<Solid>& parts, const Ray& ray, double reach) {
  SurfaceHit hit;
  for (const Solid& part : parts) {
    if (boundEntry(part, ray) > reach) continue;
    if (firstSurface(part, ray, 0, hit) && hit.t < reach) return true;
  }
  return false;
}

// Share of a few probe directions around the normal that leave without meeting metal nearby.
double openness(const std::vector<Solid>& parts, Vec3 point, Vec3 normal, int sampleIndex) {
  const Vec3 helper = std::abs(normal.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec3 tangent = normalized(cross(helper, normal));
  const Vec3 bitangent = cross(normal, tangent);
  constexpr double kGoldenAngle = 2.399963229728653;
  int open = 0;
  for (int probe = 0; probe < kOcclusionProbes; ++probe) {
    // Cosine-weighted: equal areas of the unit disc, lifted onto the hemisphere.
    const double area = (probe + 0.5) / kOcclusionProbes;
    const double angle = (sampleIndex * kOcclusionProbes + probe) * kGoldenAngle;
    const double radius = std::sqrt(area);
    const Vec3 direction = tangent * (radius * std::cos(angle)) +
                           bitangent * (radius * std::sin(angle)) + normal * std::sqrt(1 - area);
    if (!occludedWithin(parts, {point, direction}, kOcclusionReach)) ++open;
  }
  return static_cast<double>(open) / kOcclusionProbes;
}

// Surfaces seen in a reflection are shaded without shadows, occlusion or further reflections:
// too small there to show the difference.
Vec3 shadeSurface(const std::vector<Solid>& parts, const Ray& ray, const SurfaceHit& hit,
                  bool seenDirectly, int sampleIndex) {
  const Material& material = materialFor(hit.material);
  Vec3 normal = hit.normal;
  if (dot(normal, ray.direction) > 0) normal = -normal;
  const Vec3 point = ray.origin + ray.direction * hit.t + normal * kSurfaceOffset;
  const Vec3 towardsViewer = -ray.direction;
  const double ambientShare = seenDirectly ? openness(parts, point, normal, sampleIndex) : 0.7;

  Vec3 colour = material.diffuse * ((0.07 + 0.05 * normal.y) * ambientShare);
  const double specularScale = (material.shininess + 8) / (8 * std::numbers::pi);
  for (std::size_t k = 0; k < lights().size(); ++k) {
    const Light& light = lights()[k];
    const double facing = dot(normal, light.towardsLight);
    if (facing <= 0) continue;
    if (seenDirectly && light.castsShadows &&
        occludedWithin(parts, {point, light.towardsLight}, 1e30))
      continue;
    const double unshadowedShare = light.castsShadows ? 1.0 : ambientShare;
    const Vec3 halfway = normalized(light.towardsLight + towardsViewer);
    const double highlight =
        specularScale * std::pow(std::max(0.0, dot(normal, halfway)), material.shininess);
    colour += light.colour *
              (material.diffuse * facing + material.specular * (highlight * facing)) *
              unshadowedShare;
  }

  const Vec3 mirrored = reflected(ray.direction, normal);
  const double grazing = std::pow(1 - std::max(0.0, dot(normal, towardsViewer)), 5);
  // Grazing light mirrors more strongly, but a rough finish never turns into a mirror.
  const double reflectance = std::min(1.0, material.reflectivity * (1 + 1.5 * grazing));
  Vec3 mirroredLight = studio(mirrored) * (0.3 + 0.7 * ambientShare);
  if (seenDirectly && material.reflectivity >= kMirrorsSceneFrom) {
    SurfaceHit bounce;
    const Ray bounceRay{point, mirrored};
    if (nearestSurface(parts, bounceRay, bounce)) {
      mirroredLight = shadeSurface(parts, bounceRay, bounce, false, sampleIndex);
    }
  }
  colour += material.specular * mirroredLight * reflectance;
  return colour;
}

}  // namespace

RaySample sampleRay(const std::vector<Solid>& parts, const Ray& ray, int sampleIndex) {
  SurfaceHit hit;
  if (!nearestSurface(parts, ray, hit)) return {};
  return {shadeSurface(parts, ray, hit, true, sampleIndex), hit.material, hit.normal};
}

double displayValue(double linear) {
  // A filmic curve: a gentle toe keeps shadows deep, the shoulder lets highlights run to white.
  const double x = std::max(0.0, linear) * kExposure;
  const double mapped =
      std::clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
  return mapped <= 0.0031308 ? 12.92 * mapped : 1.055 * std::pow(mapped, 1 / 2.4) - 0.055;
}

}  // namespace quenvale::framegen
