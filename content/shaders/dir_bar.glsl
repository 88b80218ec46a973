// The direction bar's compass strip: the directions around the horizon laid across the bar with
// the heading in the middle, between the world x of its two ends ("BarData" x and y; z is the
// heading as a fraction of a turn). A tick every 15°, taller ones every 45° and 90°, the letters
// N, NE, E … (N in red), a mark at the heading, and a dot at the azimuth of each body in the sky
// above −8° ("cbodies_flag", "azm_container", "alt_container"), dimmer below the horizon. The
// quad may be wider than the bar: what lies outside the two ends is not drawn.
#pragma queue Transparent
precision highp float;
precision highp int;

uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform float BarData[3];
uniform int cbodies_flag;
uniform float azm_container[7];
uniform float alt_container[7];

#ifdef VERTEX
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec2 in_uv;
out vec2 world;
out float across;
out float height;
void main() {
  vec4 w = qv_ObjectToWorld * vec4(in_position, 1.0);
  world = w.xy;
  across = in_uv.y;
  height = length(qv_ObjectToWorld[1].xyz);
  gl_Position = qv_MatrixVP * w;
}
#endif

#ifdef FRAGMENT
in vec2 world;
in float across;
in float height;
out vec4 fragment;

#include "include/strokes.glsl"

// The signed difference b − a in degrees, in (−180, 180].
float delta_deg(float a, float b) {
  float r = mod(b - a, 360.0);
  return r > 180.0 ? r - 360.0 : r;
}

#include "include/body_colours.glsl"

void main() {
  float x1 = min(BarData[0], BarData[1]);
  float x2 = max(BarData[0], BarData[1]);
  if (x2 - x1 < 1e-5 || world.x < x1 || world.x > x2) discard;
  float span = x2 - x1;
  float t = (world.x - x1) / span;
  float heading = BarData[2] * 360.0;
  float az = heading + (t - 0.5) * 360.0;
  float deg_per_unit = 360.0 / span;
  float px = height * 0.02;  // a soft edge about a fiftieth of the strip's height

  // The band: dark, fading out towards both ends and at the top and bottom edges.
  float ends = smoothstep(0.0, 0.06, t) * smoothstep(1.0, 0.94, t);
  float edge = smoothstep(0.0, 0.08, across) * smoothstep(1.0, 0.92, across);
  vec4 c = vec4(0.05, 0.08, 0.16, 0.62 * edge);

  // Ticks from the bottom edge: 15° short, 45° longer, 90° longest.
  float to15 = abs(mod(az + 7.5, 15.0) - 7.5) / deg_per_unit;
  float a45 = mod(az + 22.5, 45.0) - 22.5;
  float to45 = abs(a45) / deg_per_unit;
  float a90 = mod(az + 45.0, 90.0) - 45.0;
  float to90 = abs(a90) / deg_per_unit;
  float y = across * height;  // world units above the strip's bottom edge
  float w = height * 0.035;
  float tick = (1.0 - smoothstep(w, w + px, to15)) * step(y, height * 0.18);
  tick = max(tick, (1.0 - smoothstep(w, w + px, to45)) * step(y, height * 0.28));
  tick = max(tick, (1.0 - smoothstep(w * 1.3, w * 1.3 + px, to90)) * step(y, height * 0.34));
  c = mix(c, vec4(0.62, 0.76, 0.96, 0.9), tick);

  // The letters over the 45° ticks: one or two glyphs, N in red.
  float lh = height * 0.34, lw = lh * 0.72, gap = lw * 0.35;
  float nearest45 = az - a45;
  int dir = int(mod(floor(nearest45 / 45.0 + 0.5), 8.0));
  int first = (dir == 0 || dir == 1 || dir == 7) ? 0 : (dir == 2 ? 1 : (dir == 6 ? 3 : 2));
  int second = dir == 1 ? 1 : (dir == 3 ? 1 : (dir == 5 ? 3 : (dir == 7 ? 3 : -1)));
  int count = second < 0 ? 1 : 2;
  float total = float(count) * lw + float(count - 1) * gap;
  float lx = a45 / deg_per_unit + total * 0.5;  // from the label's left edge
  vec2 q = vec2(lx, y - height * 0.44);
  float stroke = lh * 0.1;
  float d = 1e3;
  if (q.y > -stroke && q.y < lh + stroke) {
    d = min(d, letter(vec2(q.x, q.y) / vec2(lw, lh), first) * lh);
    if (count == 2) d = min(d, letter(vec2(q.x - lw - gap, q.y) / vec2(lw, lh), second) * lh);
  }
  float ink = 1.0 - smoothstep(stroke * 0.6, stroke * 0.6 + px, d);
  vec3 ink_colour = dir == 0 ? vec3(1.0, 0.36, 0.26) : vec3(0.92, 0.95, 1.0);
  c = mix(c, vec4(ink_colour, 1.0), ink);

  // The bodies in the sky: a dot at each azimuth along the top of the strip.
  for (int k = 0; k < 7; ++k) {
    if ((cbodies_flag & (1 << k)) == 0) continue;
    float dx = delta_deg(az, azm_container[k]) / deg_per_unit;
    vec2 o = vec2(dx, y - height * 0.86);
    float r = height * (k == 3 ? 0.12 : 0.09);
    float dot_a = 1.0 - smoothstep(r - px, r + px, length(o));
    float up = alt_container[k] > 0.0 ? 1.0 : 0.45;
    c = mix(c, vec4(body_colour(k), up), dot_a);
  }

  // The heading: a small yellow wedge pointing down at the middle.
  float mid = (t - 0.5) * span;
  float wy = height - y;
  float wedge = step(abs(mid), (height * 0.16 - wy) * 0.6) * step(wy, height * 0.16);
  c = mix(c, vec4(1.0, 0.85, 0.2, 1.0), wedge);

  fragment = vec4(c.rgb, c.a * ends);
}
#endif
