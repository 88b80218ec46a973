// The earth disc: a north-polar azimuthal equidistant world map drawn from an equirectangular day
// picture (_MainTex) and night lights (_SecondText), shaded by the Sun's altitude at every point.
//
// Nothing is pre-projected: each fragment runs the map's inverse projection (pole "_Center",
// prime-meridian point "_RefVec".xy, rim radius "_RefVec".z, all in world units) and samples the
// pictures at its longitude and latitude with gradients taken from that same mapping, so the map
// is as sharp as the pictures allow at any zoom and has no seam at the 180° meridian.
//
// The sub-solar point is where the Sun's marker ("_Sun") stands, through the same inverse
// projection, so the light and the marker can never disagree. Bands by the Sun's altitude h:
//   day h > −0.833° (the upper limb on the horizon) · civil twilight to −6° · nautical to −12° ·
//   astronomical to −18° · night below,
// each a distinct level with a soft edge a fraction of a degree (or a pixel and a half) wide.
//
// The map display modes of the control buttons, as they set them:
//   1  material _Standerd                            the full shading (also with no keyword);
//   2  global _Second_Display, material _night_mode_Light
//                                                     the bands as coloured zones over a map
//                                                     whose night is lighter;
//   3  global _Third_Display, material _noSunSpot     the location picker's map: evenly lit, the
//                                                     band edges drawn as thin outlines, no glow.
// Floats and ints: "_Ambiant" the night side's light (0.226; 0.261 in mode 2); "ShowTrpoicLines"
// 1 draws the equator, the tropics and the polar circles; the global "_enableBoarders" 1 draws a
// 30°/15° graticule; the global "_PointBlack" (y1, y2, y3) from the layout darkens the disc where
// the panels cover it — above world y2 (fully black from y1 up) and below y3 — and is off while
// all zero (the capture pushes y2 and y3 600 units out).
#pragma keywords _Standerd _night_mode_Light _noSunSpot _Second_Display _Third_Display
#pragma queue Geometry
#pragma blend alpha
#pragma zwrite off
#pragma default _enableBoarders 0
#pragma default _Ambiant 0.226
precision highp float;
precision highp int;

uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _SecondText;
uniform vec4 _Sun;
uniform vec4 _Center;
uniform vec4 _RefVec;
uniform float _CurHour;
uniform float _SML;
uniform vec4 _RA_Dcl;
uniform int ShowTrpoicLines;
uniform float _enableBoarders;
uniform float _Ambiant;
uniform vec4 _PointBlack;

#ifdef VERTEX
layout(location = 0) in vec3 in_position;
out vec2 world;
void main() {
  vec4 w = qv_ObjectToWorld * vec4(in_position, 1.0);
  world = w.xy;
  gl_Position = qv_MatrixVP * w;
}
#endif

#ifdef FRAGMENT
in vec2 world;
out vec4 fragment;

const float PI = 3.14159265358979;
const float DEG = 0.0174532925199433;

// World point → (longitude, latitude) in radians, and the radius as a fraction of the rim.
vec3 geographic(vec2 p) {
  vec2 d = p - _Center.xy;
  vec2 u = _RefVec.xy - _Center.xy;
  float lu = length(u);
  u = lu > 1e-5 ? u / lu : vec2(1.0, 0.0);
  float r = length(d) / max(_RefVec.z, 1e-6);
  float lon = atan(u.x * d.y - u.y * d.x, dot(u, d));
  return vec3(lon, PI * 0.5 - PI * min(r, 1.0), r);
}

// An equirectangular picture at (lon, lat): gradients from whichever of two seam-shifted
// parametrisations is continuous here, the longitude's capped at twice the latitude's (in texels)
// so the polar cap does not smear into the mip chain.
vec4 sample_map(sampler2D tex, vec2 texel, float lon, float lat) {
  vec2 uv = vec2(lon / (2.0 * PI) + 0.5, lat / PI + 0.5);
  float shifted = fract(uv.x + 0.5);
  vec2 gx = vec2(dFdx(uv.x), dFdx(uv.y));
  vec2 gy = vec2(dFdy(uv.x), dFdy(uv.y));
  float sx = dFdx(shifted), sy = dFdy(shifted);
  if (abs(sx) < abs(gx.x)) gx.x = sx;
  if (abs(sy) < abs(gy.x)) gy.x = sy;
  float v_texels = max(abs(gx.y), abs(gy.y)) * texel.y;
  float cap = 2.0 * v_texels / max(texel.x, 1.0);
  gx.x = clamp(gx.x, -cap, cap);
  gy.x = clamp(gy.x, -cap, cap);
  return textureGrad(tex, uv, gx, gy);
}

// 1 on a line of latitude `at` (degrees), `px` pixels wide, 0 away from it.
float parallel(float lat_deg, float at, float px) {
  float w = max(fwidth(lat_deg), 1e-4);
  return 1.0 - smoothstep(px * 0.5, px * 0.5 + 1.0, abs(lat_deg - at) / w);
}

void main() {
  vec3 g = geographic(world);
  float lon = g.x, lat = g.y, r = g.z;
  float aa = max(fwidth(r), 1e-5);
  float inside = 1.0 - smoothstep(1.0 - aa, 1.0, r);
  if (inside <= 0.0) {
    // Beyond the rim, a thin blue haze fading out over the quad's margin.
    float haze = 1.0 - clamp((r - 1.0) / 0.055, 0.0, 1.0);
    if (haze <= 0.0) discard;
    fragment = vec4(0.35, 0.55, 1.0, 0.32 * haze * haze);
    return;
  }

  vec3 s = geographic(_Sun.xy);
  float cos_z = sin(lat) * sin(s.y) + cos(lat) * cos(s.y) * cos(lon - s.x);
  float h = asin(clamp(cos_z, -1.0, 1.0)) / DEG;  // the Sun's altitude here, degrees
  float edge = max(0.35, fwidth(h) * 1.5);
  float day = smoothstep(-0.833 - edge, -0.833 + edge, h);
  float civil = smoothstep(-6.0 - edge, -6.0 + edge, h);
  float nautical = smoothstep(-12.0 - edge, -12.0 + edge, h);
  float astro = smoothstep(-18.0 - edge, -18.0 + edge, h);

  vec3 land = sample_map(_MainTex, _MainTex_TexelSize.zw, lon, lat).rgb;
  vec3 lights = sample_map(_SecondText, _MainTex_TexelSize.zw, lon, lat).rgb;
  // A touch more colour and depth than the raw picture.
  float grey = dot(land, vec3(0.299, 0.587, 0.114));
  land = clamp(mix(vec3(grey), land, 1.18) * 1.04, 0.0, 1.0);
  vec3 city = pow(lights, vec3(0.85)) * vec3(1.0, 0.80, 0.48) * 1.6;

  // The bands' looks, darkest first.
  float night_level = _Ambiant * 0.44;
#ifdef _night_mode_Light
  night_level = max(night_level, 0.2);
#endif
  vec3 night_col = land * night_level * vec3(0.55, 0.68, 1.0) + vec3(0.006, 0.012, 0.04) + city;
  vec3 astro_col = land * 0.17 * vec3(0.62, 0.66, 1.0) + vec3(0.012, 0.012, 0.05) + city * 0.55;
  vec3 naut_col = land * 0.32 * vec3(0.70, 0.78, 1.0) + vec3(0.02, 0.03, 0.07) + city * 0.2;
  vec3 civil_col = land * 0.56 * vec3(1.0, 0.86, 0.74) + vec3(0.05, 0.025, 0.02);
  // Full light under a high Sun, a little less towards the terminator: the day side has depth.
  vec3 day_col = land * (0.86 + 0.14 * smoothstep(0.0, 50.0, h));

  vec3 shaded = night_col;
  shaded = mix(shaded, astro_col, astro);
  shaded = mix(shaded, naut_col, nautical);
  shaded = mix(shaded, civil_col, civil);
  shaded = mix(shaded, day_col, day);

  // Thin outlines of the band edges, for the modes that do not shade.
  float ow = max(fwidth(h), 1e-4);
  float outline = 0.0;
  for (int i = 0; i < 4; ++i) {
    float at = i == 0 ? -0.833 : -6.0 * float(i);
    outline = max(outline, 1.0 - smoothstep(0.6, 1.6, abs(h - at) / ow));
  }

  vec3 col = shaded;
#if defined(_Second_Display)
  vec3 zone = vec3(0.05, 0.07, 0.22);
  zone = mix(zone, vec3(0.12, 0.16, 0.45), astro);
  zone = mix(zone, vec3(0.25, 0.35, 0.75), nautical);
  zone = mix(zone, vec3(1.0, 0.55, 0.25), civil);
  col = mix(land * mix(0.55, 1.0, day), zone, (1.0 - day) * 0.55);
  col = mix(col, vec3(1.0, 0.9, 0.6), outline * 0.6);
#elif defined(_Third_Display)
  col = mix(land * mix(0.8, 1.0, day), vec3(1.0, 0.85, 0.4), outline * 0.8);
#endif

#ifndef _noSunSpot
  // A warm glow around the sub-solar point, fading out by 30° from it.
  float z = acos(clamp(cos_z, -1.0, 1.0)) / DEG;
  float spot = exp(-(z * z) / (2.0 * 11.0 * 11.0));
  col += vec3(1.0, 0.86, 0.55) * spot * 0.22 * (1.0 - col * 0.6);
#endif

  float lat_deg = lat / DEG;
  if (ShowTrpoicLines == 1) {
    float tropics = max(parallel(lat_deg, 23.4367, 1.4), parallel(lat_deg, -23.4367, 1.4));
    float polar = max(parallel(lat_deg, 66.5633, 1.2), parallel(lat_deg, -66.5633, 1.2));
    float equator = parallel(lat_deg, 0.0, 1.6);
    col = mix(col, vec3(1.0, 0.78, 0.3), tropics * 0.85);
    col = mix(col, vec3(0.55, 0.85, 1.0), polar * 0.75);
    col = mix(col, vec3(1.0, 1.0, 0.95), equator * 0.8);
  }
  if (_enableBoarders > 0.5) {
    float lon_deg = lon / DEG;
    float m = abs(mod(lon_deg + 15.0, 30.0) - 15.0) / max(fwidth(lon_deg), 1e-4);
    // Meridians stop short of the pole, where they would crowd into a blot.
    float meridian = (1.0 - smoothstep(0.3, 1.3, m)) * smoothstep(0.04, 0.08, r);
    float p = abs(mod(lat_deg + 7.5, 15.0) - 7.5) / max(fwidth(lat_deg), 1e-4);
    float par = 1.0 - smoothstep(0.3, 1.3, p);
    col = mix(col, vec3(0.85, 0.92, 1.0), max(meridian, par) * 0.28);
  }

  // A faint bright rim so the disc reads against any background.
  float rim = smoothstep(1.0 - 3.0 * aa, 1.0 - aa, r);
  col = mix(col, vec3(0.55, 0.75, 1.0), rim * 0.5);
  if (_PointBlack != vec4(0.0)) {
    float fade = max(_PointBlack.x - _PointBlack.y, 0.01);
    float covered = max(smoothstep(_PointBlack.y, _PointBlack.y + fade, world.y),
                        1.0 - smoothstep(_PointBlack.z - 0.01, _PointBlack.z, world.y));
    col *= 1.0 - covered;
  }
  fragment = vec4(col, inside);
}
#endif
