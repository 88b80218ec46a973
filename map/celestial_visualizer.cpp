#include "map/celestial_visualizer.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/resources/resources.h"
#include "map/celestial_bodies.h"

namespace qv {
namespace {

constexpr double kDeg = 0.017453292519943295;

}  // namespace

void CelestialVisualizer::awake() {
  if (!Instance) Instance = this;
}

void CelestialVisualizer::start() {
  if (!text) text = engine::Resources::load<engine::Texture2D>("planet textures");
}

void CelestialVisualizer::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

void CelestialVisualizer::remap(const engine::CloneMap& map) {
  TrackedMarker = map.map(TrackedMarker);
}

void CelestialVisualizer::PickCbodyBody(bool immediate, int cbody) {
  // The tap path (the marker nearest a press) comes with touch control; code picks directly.
  if (!immediate || cbody < 1 || cbody > 7) return;
  CurrentPhysicalObject = cbody;
}

void CelestialVisualizer::DetachTracker() {
  if (!Instance || !Instance->TrackedMarker) return;
  engine::Transform& t = Instance->TrackedMarker->transform();
  t.set_parent(nullptr);
  t.set_position({1100, 0, 0});
}

Observer CelestialVisualizer::FocusObserver(const CBody& body, const CBody& sun) {
  Observer o;
  double a = body.GeocentricEquatorial.x * kDeg, d = body.GeocentricEquatorial.y * kDeg;
  double a0 = sun.GeocentricEquatorial.x * kDeg, d0 = sun.GeocentricEquatorial.y * kDeg;
  double delta = body.GeocentricEquatorial.z, R = sun.GeocentricEquatorial.z;
  double cos_psi = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a0 - a);
  double psi = std::acos(std::fmax(-1.0, std::fmin(1.0, cos_psi)));
  double i = body.body_name == CbodyName::Sun
                 ? 0.0
                 : std::atan2(R * std::sin(psi), delta - R * std::cos(psi));
  double chi =
      std::atan2(std::cos(d0) * std::sin(a0 - a),
                 std::sin(d0) * std::cos(d) - std::cos(d0) * std::sin(d) * std::cos(a0 - a));
  double chi_deg = chi / kDeg;
  if (chi_deg < 0) chi_deg += 360;
  o.PhaseAngle = static_cast<float>(i / kDeg);
  o.BrightLimbPositionAngle = static_cast<float>(chi_deg);
  o.IllumenatedFraction = static_cast<float>((1 + std::cos(i)) / 2);
  o.Topocentric = {body.GeocentricEquatorial.x, body.GeocentricEquatorial.y};
  return o;
}

float CelestialVisualizer::SaturnRingTilt(const CBody& saturn) {
  double T = (saturn.JD - 2451545.0) / 36525.0;
  double inc = (28.075216 - 0.012998 * T + 0.000004 * T * T) * kDeg;
  double node = (169.508470 + 1.394681 * T + 0.000412 * T * T) * kDeg;
  double lambda = saturn.GeocentricDetails.ApparentGeocentricLongitude * kDeg;
  double beta = saturn.GeocentricDetails.ApparentGeocentricLatitude * kDeg;
  double sinB =
      std::sin(inc) * std::cos(beta) * std::sin(lambda - node) - std::cos(inc) * std::sin(beta);
  return static_cast<float>(std::asin(std::fmax(-1.0, std::fmin(1.0, sinB))) / kDeg);
}

int CelestialVisualizer::PhaseColumn(float p) {
  float x = (p + 180) / 360 * 29;
  float a = std::fmod(29 - x + 15, 29.0f);
  return static_cast<int>(std::nearbyint(a));
}

int CelestialVisualizer::RingColumn(float sub_observer_lat) {
  float a = (sub_observer_lat + 90) / 180 * 29;
  return static_cast<int>(std::nearbyint(a));
}

int CelestialVisualizer::SpriteColumn(int cbody) {
  CBody r = CelestialBodies::get_cbody(cbody);
  if (cbody == 7) return RingColumn(SaturnRingTilt(r));
  Observer o = FocusObserver(r, CelestialBodies::get_cbody(4));
  float p = o.PhaseAngle;
  if (o.BrightLimbPositionAngle > 180) p = -p;
  return PhaseColumn(p);
}

int CelestialVisualizer::SpriteRow(int cbody) {
  return cbody <= 4 ? 6 - cbody : 7 - cbody;
}

std::shared_ptr<engine::Sprite> CelestialVisualizer::GetSimpleCelestialBodySprite(int cbody) {
  int column = SpriteColumn(cbody), row = SpriteRow(cbody);
  auto key = std::make_pair(column, row);
  if (auto it = CashSprites.find(key); it != CashSprites.end()) return it->second;
  if (!text) text = engine::Resources::load<engine::Texture2D>("planet textures");
  if (!text) return nullptr;
  float cw = text->width() / 30.0f, ch = text->height() / 6.0f;
  float n = std::sqrt(cw * cw + ch * ch);
  float ux = cw / n, uy = ch / n;
  engine::Rect rect{cw * column + 3.7f * ux, ch * row + 3.7f * uy, cw - 13.69f * ux,
                    ch - 13.69f * uy};
  auto sprite = engine::Sprite::create(text, rect, {0.5f, 0.5f}, SpritePixelsPerUnit);
  CashSprites[key] = sprite;
  return sprite;
}

}  // namespace qv
