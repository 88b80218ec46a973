#include "map/celestial_visualizer.h"

#include <algorithm>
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

namespace {

// The nearest column, halves to even; a record not computed yet (NaN) gives the first.
int column_of(float a) {
  if (!(a == a)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(a), 0.0f, 29.0f));
}

}  // namespace

int CelestialVisualizer::PhaseColumn(float p) {
  float x = (p + 180) / 360 * 29;
  return column_of(std::fmod(29 - x + 15, 29.0f));
}

int CelestialVisualizer::RingColumn(float sub_observer_lat) {
  return column_of((sub_observer_lat + 90) / 180 * 29);
}

int CelestialVisualizer::SpriteColumn(int cbody) {
  CBody& r = CelestialBodies::record(cbody);
  if (cbody == +CbodyName::Saturn) return RingColumn(SaturnRingTilt(r));
  Observer o = r.observer_data();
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
