// The body in focus as a lit sphere, drawn in its quad (uv 0..1; the quad's centre is the body's
// centre, its half-width the unit below).
//
// "MoonData" (seven floats, degrees unless said):
//   [0] rotation of the image: the body's north pole stands [0] degrees clockwise from the top
//       (360 − PA + parallactic angle: the pole's position angle seen with the zenith up);
//   [1] size term t: the globe's radius is e^t half-widths (the Moon −0.4 near … −0.6 far; Saturn
//       about −0.9 so that its rings fit);
//   [2] −latitude of the sub-observer point, [3] its longitude φ;
//   [5] −latitude of the sub-solar point, [4] its longitude φ (the light comes from there);
//   [6] where the map's longitudes start: texture u = (φ + [6]) / 360 + 3/4.
// The longitudes φ are counted eastward, a quarter turn short of the body's own (the visualizer
// subtracts 90): the planets' maps have their prime meridian in the middle, the Moon's (with
// [6] = 90) at three quarters of the width.
// The frame: the viewer looks along −z at the sub-observer point; the body's east is to the right
// of its north, as the Moon's Mare Crisium lies right of its centre in a northern sky.
//
// "_LIGHT_PARAM" (x, y, z, w): x limb darkening, the lit side times μ^(x/10) (μ the cosine towards
//   the viewer; x ≤ 0 none: the airless Moon is evenly bright to its limb); y the terminator's
//   sharpness, a ramp 2/|y| wide in the cosine of the Sun's height, on the lit side; z exposure in
//   percent above one; w the night side's light in thousandths (the Moon's earthshine; ≤ 0 none).
// Keywords: _SUN_RENDER an emissive disc with a darkened limb (no map, no phase);
//   _USE_NORMAL_MAPS "_SecTex" is the map's tangent-space relief (red east, green north);
//   _ShowRing "_SecTex" is the ring's radial colour and opacity from 1.24 to 2.27 globe radii,
//   in the body's equator, with the globe's shadow on the rings and theirs on the globe; the globe
//   flattened by 0.098 (Saturn).
#pragma keywords _SUN_RENDER _ShowRing _USE_NORMAL_MAPS
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma default _LIGHT_PARAM 4.8 -79 77 -0.5
precision highp float;
precision highp int;

uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform sampler2D _MainTex;
uniform sampler2D _SecTex;
uniform float MoonData[7];
uniform vec4 _LIGHT_PARAM;

#ifdef VERTEX
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec2 in_uv;
out vec2 uv;
void main() {
  uv = in_uv;
  gl_Position = qv_MatrixVP * (qv_ObjectToWorld * vec4(in_position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 uv;
out vec4 fragment;

const float PI = 3.14159265358979;
const float DEG = 0.0174532925199433;
const float RING_INNER = 1.24;
const float RING_OUTER = 2.27;

vec3 direction(float lat, float lon) {
  return vec3(cos(lat) * cos(lon), cos(lat) * sin(lon), sin(lat));
}

// A point of the body (body frame, unit length) → its map colour.
vec2 map_uv(vec3 b) {
  float lon = atan(b.y, b.x) / DEG;
  return vec2(fract((lon + MoonData[6]) / 360.0 + 0.75), 0.5 + asin(clamp(b.z, -1.0, 1.0)) / PI);
}

void main() {
  vec2 q = uv * 2.0 - 1.0;
  float radius = exp(MoonData[1]);
  float a = MoonData[0] * DEG;
  // Screen → the body's upright frame: turn back by the image's rotation.
  vec2 p = vec2(cos(a) * q.x - sin(a) * q.y, sin(a) * q.x + cos(a) * q.y) / radius;
  float px = fwidth(q.x) / radius;  // one pixel, in globe radii

#ifdef _SUN_RENDER
  float rs = length(p);
  float disc = 1.0 - smoothstep(1.0 - px, 1.0 + px, rs);
  float mu_s = sqrt(max(0.0, 1.0 - min(rs * rs, 1.0)));
  vec3 face = vec3(1.0, 0.93, 0.78) * (0.45 + 0.55 * pow(mu_s, 0.6));
  float glow = 0.5 * pow(max(0.0, 1.0 - (rs - 1.0) / 0.6), 3.0) * (1.0 - disc);
  fragment = vec4(face * disc + vec3(1.0, 0.75, 0.35) * glow, max(disc, glow));
#else
  float lat_o = -MoonData[2] * DEG, lon_o = MoonData[3] * DEG;
  vec3 O = direction(lat_o, lon_o);
  vec3 Y = vec3(-sin(lat_o) * cos(lon_o), -sin(lat_o) * sin(lon_o), cos(lat_o));
  vec3 X = cross(Y, O);
  vec3 S = direction(-MoonData[5] * DEG, MoonData[4] * DEG);
  vec3 sun_view = vec3(dot(S, X), dot(S, Y), dot(S, O));
  vec3 pole_view = vec3(0.0, cos(lat_o), sin(lat_o));

  float gain = 1.0 + _LIGHT_PARAM.z / 100.0;
  float ramp = max(1.0 / max(abs(_LIGHT_PARAM.y), 1.0), 0.004);
  float night = max(_LIGHT_PARAM.w, 0.0) / 1000.0;

  vec2 g = p;
#ifdef _ShowRing
  g.y /= 0.902 + 0.098 * abs(sin(lat_o));
#endif
  float rr = dot(g, g);
  float cover = 1.0 - smoothstep(1.0 - px, 1.0 + px, sqrt(rr));
  vec3 globe = vec3(0.0);
  float globe_z = -1e9;
  if (rr < (1.0 + px) * (1.0 + px)) {
    vec3 n = vec3(g, sqrt(max(0.0, 1.0 - rr)));
    globe_z = n.z;
    vec3 b = normalize(n.x * X + n.y * Y + n.z * O);
    vec2 t = map_uv(b);
    vec3 albedo = texture(_MainTex, t).rgb;
    vec3 lit_normal = b;
#ifdef _USE_NORMAL_MAPS
    vec3 east = normalize(vec3(-b.y, b.x, 0.0) + vec3(1e-6, 0.0, 0.0));
    vec3 north = cross(b, east);
    vec3 relief = texture(_SecTex, t).rgb * 2.0 - 1.0;
    lit_normal = normalize(relief.x * east + relief.y * north + relief.z * b);
#endif
    float mu0 = dot(lit_normal, S);
    // μ kept off zero at the limb, where the relief would otherwise sparkle.
    float mu = max(n.z, 0.15);
    float day = smoothstep(0.0, 2.0 * ramp, dot(b, S));
    float light;
    if (_LIGHT_PARAM.x <= 0.0) {
      // Airless: Lommel–Seeliger with a little Lambert, no darkening towards the limb.
      float m0 = max(mu0, 0.0);
      light = 0.62 * 2.0 * m0 / (m0 + mu) + 0.38 * m0;
    } else {
      light = max(mu0, 0.0) * pow(mu, _LIGHT_PARAM.x / 10.0);
    }
    light *= day;
#ifdef _ShowRing
    // The rings' shadow on the globe: from this point towards the Sun, through the ring plane.
    float towards = dot(pole_view, sun_view);
    if (abs(towards) > 1e-4) {
      float u = -dot(pole_view, n) / towards;
      float rho = length(n + u * sun_view);
      if (u > 0.0 && rho > RING_INNER && rho < RING_OUTER)
        light *=
            1.0 -
            0.8 * texture(_SecTex, vec2((rho - RING_INNER) / (RING_OUTER - RING_INNER), 0.5)).a;
    }
#endif
    globe = albedo * min(gain * light, 1.2) + albedo * night;
  }
  vec4 colour = vec4(globe, cover);

#ifdef _ShowRing
  if (abs(pole_view.z) > 1e-4) {
    vec3 r = vec3(p, -p.y * pole_view.y / pole_view.z);
    float rho = length(r);
    bool hidden = rr <= 1.0 && r.z < globe_z;
    if (rho > RING_INNER && rho < RING_OUTER && !hidden) {
      vec4 ring = texture(_SecTex, vec2((rho - RING_INNER) / (RING_OUTER - RING_INNER), 0.5));
      // Lit face towards us, or light through the ring from behind.
      float face = sign(dot(pole_view, sun_view)) == sign(pole_view.z) ? 1.0 : 0.35;
      float bb = dot(r, sun_view), cc = dot(r, r) - 1.0, disc = bb * bb - cc;
      float shadow = disc > 0.0 && -bb - sqrt(disc) > 0.0 ? 0.12 : 1.0;
      vec3 ring_colour = ring.rgb * face * shadow * min(gain, 1.3);
      float alpha = ring.a * 0.95;
      colour = vec4(ring_colour * alpha + colour.rgb * colour.a * (1.0 - alpha),
                    alpha + colour.a * (1.0 - alpha));
      colour.rgb /= max(colour.a, 1e-4);
    }
  }
#endif
  fragment = colour;
#endif
}
#endif
