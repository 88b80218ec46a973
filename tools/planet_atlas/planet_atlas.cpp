// planet_atlas: renders the map's phase-sprite atlas, "planet textures.png" — 30 phase columns by
// 6 body rows of lit spheres — from the equirectangular planet maps of Debian's stellarium-data,
// except Venus, whose cloud deck is made here (see cloud_deck below).
//
// Layout (texture rows counted from the bottom, as the app cuts them): row 0 Saturn, 1 Jupiter,
// 2 Mars, 3 Mercury, 4 Venus, 5 the Moon. Column k of a phase row shows the signed phase angle
//     p(k) = ((44 − k) mod 29) · 360/29 − 180,
// the inverse of the app's column choice; p < 0 (bright limb to the west, waxing) is lit from the
// right, p > 0 from the left, |p| = 180 is new. Saturn's columns are its ring opening instead:
// the Earth's latitude above the ring plane B(k) = k/29 · 180 − 90, the planet full.
//
// Each sphere is centred on the rectangle the app cuts from its cell (inset 3.7/√2 pixels from
// the cell's lower-left corner, 13.69/√2 smaller than the cell), 4×4 samples per pixel.
//
// With --sphere-textures it writes instead the maps the body visualizer's sphere is drawn with,
// under the resource names the app looks them up by: Venus's cloud deck (the same one as the
// atlas's row), the Moon's map and normal map turned a quarter east (their prime meridian at
// three quarters of the width, where the sphere shader puts the Moon's), and the other maps as
// they are (prime meridian in the middle).
//
//   tools/planet_atlas/make_atlas      (installs stellarium-data when missing, builds, writes)
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 30, kRows = 6, kCell = 64;
constexpr double kPi = 3.14159265358979323846;

struct Image {
  int w = 0, h = 0, n = 0;
  std::vector<unsigned char> px;
  bool load(const std::string& path) {
    unsigned char* d = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!d) return false;
    n = 4;
    px.assign(d, d + static_cast<size_t>(w) * h * 4);
    stbi_image_free(d);
    return true;
  }
  // Bilinear, u wrapping, v clamped; rows top-down as in the file.
  void sample(double u, double v, double out[4]) const {
    double x = (u - std::floor(u)) * w - 0.5, y = std::clamp(v, 0.0, 1.0) * (h - 1);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    for (int c = 0; c < 4; ++c)
      out[c] = 0;
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        int xi = ((x0 + i) % w + w) % w, yi = std::clamp(y0 + j, 0, h - 1);
        double wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
        const unsigned char* p = &px[(static_cast<size_t>(yi) * w + xi) * 4];
        for (int c = 0; c < 4; ++c)
          out[c] += wgt * p[c] / 255.0;
      }
  }
};

// A pseudo-random unit-ish gradient for each lattice point.
void lattice(int x, int y, int z, double g[3]) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    static_cast<std::uint32_t>(z) * 0xcb1ab31fu ^ 0x2545f491u;
  for (int c = 0; c < 3; ++c) {
    h ^= h >> 15, h *= 0x2c1b3c6du, h ^= h >> 12, h *= 0x297a2d39u, h ^= h >> 15;
    g[c] = h / 4294967295.0 * 2 - 1;
  }
}

// Gradient noise, about [-1, 1]: unlike value noise it leaves no flat lines along the lattice.
double noise(double x, double y, double z) {
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
  auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  const double dx = x - fx, dy = y - fy, dz = z - fz;
  const double u = fade(dx), v = fade(dy), w = fade(dz);
  double sum = 0;
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        double g[3];
        lattice(ix + i, iy + j, iz + k, g);
        const double dot = g[0] * (dx - i) + g[1] * (dy - j) + g[2] * (dz - k);
        sum += dot * (i ? u : 1 - u) * (j ? v : 1 - v) * (k ? w : 1 - w);
      }
  return sum * 1.5;
}

// Four octaves, each turned by a fixed rotation so that no lattice plane lines up with the
// latitudes (it would show as a straight seam along them).
double fbm(double x, double y, double z) {
  double sum = 0, amplitude = 0.5;
  const double c = std::cos(0.9), s = std::sin(0.9);
  for (int octave = 0; octave < 4; ++octave, amplitude *= 0.5) {
    const double x1 = c * x - s * y, y1 = s * x + c * y;    // about z
    const double y2 = c * y1 - s * z, z2 = s * y1 + c * z;  // about x
    x = x1 + 3.1, y = y2 + 1.7, z = z2 + 5.3;
    sum += amplitude * noise(x, y, z);
    x *= 2, y *= 2, z *= 2;
  }
  return sum;
}

// Venus as an observer sees it: a cloud deck with no surface in view, pale yellow-white, with
// faint bands along the latitudes that the super-rotating winds draw out. Made here from a fixed
// seed rather than from a map, so that the row owes nothing to a map's licence. Noise is taken on
// the sphere (not on the map's rectangle), so the deck has no seam at the date line and no pinch
// at the poles; it is squeezed north–south so its streaks run along the latitudes.
// Returned as an equirectangular map, w × h, like the ones read from files.
Image cloud_deck(int w, int h) {
  Image map;
  map.w = w, map.h = h, map.n = 4;
  map.px.resize(static_cast<size_t>(w) * h * 4);
  const double cream[3] = {0.93, 0.87, 0.70};
  for (int row = 0; row < h; ++row) {
    const double lat = kPi / 2 - (row + 0.5) / h * kPi;
    for (int col = 0; col < w; ++col) {
      const double lon = (col + 0.5) / w * 2 * kPi - kPi;
      const double x = std::cos(lat) * std::cos(lon), y = std::sin(lat),
                   z = std::cos(lat) * std::sin(lon);
      // Streaks: noise stretched east–west; bands: a slow wave in latitude that the streaks warp.
      const double streaks = fbm(2.5 * x + 7.1, 9.0 * y + 0.37, 2.5 * z);
      const double bands = std::cos(6 * lat + 1.8 * streaks);
      const double brightness = 1 + 0.035 * bands + 0.05 * streaks;
      // The darker bands lean a little towards yellow, the brighter ones towards white.
      const double yellow = 0.03 * (bands + streaks);
      const double c[3] = {cream[0] * brightness, cream[1] * brightness,
                           cream[2] * brightness * (1 - yellow)};
      unsigned char* p = &map.px[(static_cast<size_t>(row) * w + col) * 4];
      for (int ch = 0; ch < 3; ++ch)
        p[ch] = static_cast<unsigned char>(std::lround(std::clamp(c[ch], 0.0, 1.0) * 255));
      p[3] = 255;
    }
  }
  return map;
}

struct Body {
  const char* file;  // nullptr: Venus's cloud deck, made here
  int row;
  double radius;   // sphere radius in pixels
  double ambient;  // how much of the night side still shows
  bool moon_like;  // airless: lit by Lommel–Seeliger rather than Lambert
  bool saturn;
};

// The colour of one sample at (x, y) relative to the sphere's centre, in sphere radii. `phase`
// is the signed phase angle (degrees) or, for Saturn, the ring opening B.
bool shade(const Body& b, const Image& map, const Image& rings, double x, double y, double phase,
           double rgba[4]) {
  double B = b.saturn ? phase * kPi / 180 : 0;
  // The planet's pole in view space (x right, y up, z towards the viewer), tilted towards us by B.
  double P[3] = {0, std::cos(B), std::sin(B)};
  double Z[3] = {0, -std::sin(B), std::cos(B)};
  double planet[4] = {0, 0, 0, 0};
  double planet_z = -1e9;
  const double flattening = b.saturn ? 0.902 : 1.0;
  // The oblate disc, approximately: stretch along the projected pole.
  double ys = y / (flattening + (1 - flattening) * std::fabs(std::sin(B)));
  double rr = x * x + ys * ys;
  if (rr <= 1) {
    double n[3] = {x, ys, std::sqrt(1 - rr)};
    planet_z = n[2];
    double lat = std::asin(std::clamp(n[0] * P[0] + n[1] * P[1] + n[2] * P[2], -1.0, 1.0));
    double lon = std::atan2(n[0], n[0] * Z[0] + n[1] * Z[1] + n[2] * Z[2]);
    double c[4];
    map.sample(lon / (2 * kPi) + 0.5, 0.5 - lat / kPi, c);
    double i = b.saturn ? 0 : std::fabs(phase) * kPi / 180;
    double side = phase < 0 ? 1 : -1;  // waxing: the Sun to the right
    double L[3] = {side * std::sin(i), 0, std::cos(i)};
    double mu0 = n[0] * L[0] + n[1] * L[1] + n[2] * L[2], mu = n[2];
    double light = 0;
    if (mu0 > 0) light = b.moon_like ? 2 * mu0 / (mu0 + mu) * 0.62 + mu0 * 0.38 : mu0;
    // Soft terminator: a narrow ramp instead of a hard cut.
    double ramp = std::clamp((mu0 + 0.04) / 0.08, 0.0, 1.0);
    light = std::max(light, 0.0) * ramp;
    double k = std::min(1.15, light * 1.1) + b.ambient;
    for (int ch = 0; ch < 3; ++ch)
      planet[ch] = std::min(1.0, c[ch] * k);
    planet[3] = 1;
  }
  rgba[0] = planet[0], rgba[1] = planet[1], rgba[2] = planet[2], rgba[3] = planet[3];
  if (!b.saturn || std::fabs(std::sin(B)) < 1e-4) return rgba[3] > 0;
  // The rings: where the ray meets the ring plane, in front of or beside the globe.
  double z = -y * P[1] / P[2];
  double q[3] = {x, y, z};
  double radius = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
  const double inner = 1.24, outer = 2.27;
  if (radius < inner || radius > outer) return rgba[3] > 0;
  if (rr <= 1 && z < planet_z) return true;  // behind the globe
  double c[4];
  rings.sample((radius - inner) / (outer - inner), 0.5, c);
  // The globe's shadow on the rings behind it (the Sun is near our line of sight).
  double a = c[3] * 0.95;
  double over[3] = {c[0], c[1], c[2]};
  for (int ch = 0; ch < 3; ++ch)
    rgba[ch] = over[ch] * a + rgba[ch] * (1 - a);
  rgba[3] = a + rgba[3] * (1 - a);
  return true;
}

// Written with `channels` of the four (3: an opaque map without its alpha).
bool write(const std::string& path, const Image& map, int channels) {
  std::vector<unsigned char> px;
  for (size_t i = 0; i < map.px.size(); i += 4)
    px.insert(px.end(), &map.px[i], &map.px[i] + channels);
  if (stbi_write_png(path.c_str(), map.w, map.h, channels, px.data(), map.w * channels))
    return true;
  std::fprintf(stderr, "planet_atlas: cannot write %s\n", path.c_str());
  return false;
}

// The map moved east by `columns` (a column that was at x is at x + columns, wrapping).
Image rolled(const Image& map, int columns) {
  Image out = map;
  for (int y = 0; y < map.h; ++y)
    for (int x = 0; x < map.w; ++x)
      std::copy_n(&map.px[(static_cast<size_t>(y) * map.w + x) * 4], 4,
                  &out.px[(static_cast<size_t>(y) * map.w + (x + columns) % map.w) * 4]);
  return out;
}

// The sphere's maps, from the stellarium maps in `dir`, into `out` (its two sub-folders exist).
int sphere_textures(const std::string& dir, const std::string& out) {
  const struct {
    const char* file;  // nullptr: the cloud deck
    const char* name;
    bool moon;
  } maps[] = {
      {"moon.png", "4k tex/moon/moon 2k", true},
      {"moon_normals.png", "4k tex/moon/hight 2k", true},
      {nullptr, "Astronomy textures/2k_venus_atmosphere", false},
      {"mercury.png", "Astronomy textures/2k_mercury", false},
      {"mars.png", "Astronomy textures/2k_mars", false},
      {"jupiter.png", "Astronomy textures/2k_jupiter", false},
      {"saturn.png", "Astronomy textures/2k_saturn", false},
      {"saturn_rings_radial.png", "Astronomy textures/2k_saturn_ring", false},
  };
  for (const auto& m : maps) {
    Image map;
    if (!m.file)
      map = cloud_deck(1024, 512);
    else if (!map.load(dir + "/" + m.file)) {
      std::fprintf(stderr, "planet_atlas: cannot read %s/%s\n", dir.c_str(), m.file);
      return 1;
    }
    if (m.moon) map = rolled(map, map.w / 4);
    const bool ring = m.file && std::string(m.file) == "saturn_rings_radial.png";
    if (!write(out + "/" + m.name + ".png", map, ring ? 4 : 3)) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--sphere-textures")
    return sphere_textures(argv[2], argv[3]);
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: planet_atlas STELLARIUM_TEXTURES_DIR OUT.png\n"
                 "       planet_atlas --sphere-textures STELLARIUM_TEXTURES_DIR ASSETS_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  const Body bodies[] = {
      {"saturn.png", 0, 11.5, 0.05, false, true}, {"jupiter.png", 1, 25.0, 0.05, false, false},
      {"mars.png", 2, 25.0, 0.05, false, false},  {"mercury.png", 3, 25.0, 0.05, true, false},
      {nullptr, 4, 25.0, 0.05, false, false},     {"moon.png", 5, 25.0, 0.07, true, false},
  };
  Image rings;
  if (!rings.load(dir + "/saturn_rings_radial.png")) {
    std::fprintf(stderr, "planet_atlas: cannot read %s/saturn_rings_radial.png\n", dir.c_str());
    return 1;
  }
  const int W = kColumns * kCell, H = kRows * kCell;
  std::vector<unsigned char> out(static_cast<size_t>(W) * H * 4, 0);
  const double inset = 3.7 / std::sqrt(2.0), size = kCell - 13.69 / std::sqrt(2.0);
  const double centre = inset + size / 2;  // from the cell's lower-left corner
  const int S = 4;
  for (const Body& b : bodies) {
    Image map;
    if (!b.file)
      map = cloud_deck(1024, 512);
    else if (!map.load(dir + "/" + b.file)) {
      std::fprintf(stderr, "planet_atlas: cannot read %s/%s\n", dir.c_str(), b.file);
      return 1;
    }
    for (int k = 0; k < kColumns; ++k) {
      double phase = b.saturn ? k / 29.0 * 180 - 90 : ((44 - k) % 29) * 360.0 / 29 - 180;
      for (int py = 0; py < kCell; ++py)
        for (int px = 0; px < kCell; ++px) {
          double acc[4] = {0, 0, 0, 0};
          for (int sy = 0; sy < S; ++sy)
            for (int sx = 0; sx < S; ++sx) {
              // Cell pixel (px, py) with py counted from the cell's bottom.
              double x = (px + (sx + 0.5) / S - centre) / b.radius;
              double y = (py + (sy + 0.5) / S - centre) / b.radius;
              double c[4];
              if (!shade(b, map, rings, x, y, phase, c)) continue;
              for (int ch = 0; ch < 3; ++ch)
                acc[ch] += c[ch] * c[3];
              acc[3] += c[3];
            }
          if (acc[3] <= 0) continue;
          int X = k * kCell + px, Y = H - 1 - (b.row * kCell + py);  // file rows go top-down
          unsigned char* o = &out[(static_cast<size_t>(Y) * W + X) * 4];
          for (int ch = 0; ch < 3; ++ch)
            o[ch] = static_cast<unsigned char>(
                std::lround(std::clamp(acc[ch] / acc[3], 0.0, 1.0) * 255));
          o[3] = static_cast<unsigned char>(std::lround(acc[3] / (S * S) * 255));
        }
    }
  }
  if (!stbi_write_png(argv[2], W, H, 4, out.data(), W * 4)) {
    std::fprintf(stderr, "planet_atlas: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
