// The sky dome: the observer's local sky as a round chart around the pin. The horizon is the
// circle at 0.43 of the quad, the zenith its centre, with rings at 30° and 60° of altitude and a
// spoke every 45°; north points along the map's direction to the pole ("_CompassData" y, degrees
// counter-clockwise from the screen's up) and the letters N, E, S, W stand inside the horizon.
// Each body in the sky above −8° ("cbodies_flag") is a dot at its azimuth and altitude
// ("azm_container", "alt_container"); below the horizon it lies just outside the circle, dimmed.
// A soft wedge shows the direction the device faces ("_CompassData" x). Drawn only with the
// keyword _WithDome; "_Color2" fades it in.
#pragma queue Transparent+10
#pragma keywords _WithDome
#pragma default _Color2 1 1 1 1
precision highp float;
precision highp int;

uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform vec4 _Color2;
uniform vec4 _CompassData;
uniform int cbodies_flag;
uniform float azm_container[7];
uniform float alt_container[7];

#ifdef VERTEX
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec2 in_uv;
out vec2 p;
out float unit;
void main() {
  p = in_uv - 0.5;
  unit = length(qv_ObjectToWorld[0].xyz);
  gl_Position = qv_MatrixVP * qv_ObjectToWorld * vec4(in_position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 p;
in float unit;
out vec4 fragment;

const float R = 0.43;
const float PI = 3.14159265;

#include "include/strokes.glsl"

// The chart point of azimuth `az` (degrees, clockwise from north) at `r` from the centre.
vec2 chart(float az, float r, float north) {
  float a = north - radians(az);  // counter-clockwise from the screen's up
  return r * vec2(-sin(a), cos(a));
}

#include "include/body_colours.glsl"

void main() {
#ifndef _WithDome
  discard;
#else
  float r = length(p);
  if (r > 0.5) discard;
  float px = 0.004;
  float north = radians(_CompassData.y);

  // The sky: deep blue towards the zenith, lighter at the horizon; beyond it a faint halo.
  float inside = 1.0 - smoothstep(R - px, R + px, r);
  vec4 c = vec4(mix(vec3(0.03, 0.06, 0.16), vec3(0.09, 0.16, 0.32), r / R), 0.82 * inside);
  float halo = (1.0 - inside) * (1.0 - smoothstep(R, 0.5, r)) * 0.5;
  c = mix(c, vec4(0.02, 0.03, 0.08, 1.0), halo);

  // Facing: a soft wedge towards the heading.
  float ang = atan(-p.x, p.y);  // counter-clockwise from up
  float off = abs(mod(ang - _CompassData.x + PI, 2.0 * PI) - PI);
  float wedge = (1.0 - smoothstep(0.18, 0.3, off)) * inside;
  c.rgb = mix(c.rgb, vec3(0.95, 0.8, 0.3), 0.18 * wedge);

  // Altitude rings and spokes.
  float rings = 1.0 - smoothstep(0.0, px * 1.2, min(abs(r - R * 2.0 / 3.0), abs(r - R / 3.0)));
  float spoke_angle = mod(ang - north + PI / 8.0, PI / 4.0) - PI / 8.0;
  float spokes = (1.0 - smoothstep(0.0, px * 1.2, abs(sin(spoke_angle)) * r)) * step(r, R);
  c = mix(c, vec4(0.45, 0.6, 0.85, 0.9), 0.35 * max(rings, spokes) * inside);
  float horizon = 1.0 - smoothstep(px, px * 2.5, abs(r - R));
  c = mix(c, vec4(0.72, 0.84, 1.0, 1.0), horizon);

  // N, E, S, W inside the horizon, upright on the screen; N red.
  float lh = 0.05, lw = 0.036;
  for (int k = 0; k < 4; ++k) {
    vec2 at = chart(float(k) * 90.0, R - 0.055, north);
    vec2 q = (p - at) / vec2(lw, lh) + 0.5;
    float d = letter(q, k) * lh;
    float ink = 1.0 - smoothstep(0.004, 0.004 + px, d);
    vec3 col = k == 0 ? vec3(1.0, 0.38, 0.28) : vec3(0.9, 0.94, 1.0);
    c = mix(c, vec4(col, 1.0), ink);
  }

  // The bodies: above the horizon at their altitude, below it just outside the circle.
  for (int k = 0; k < 7; ++k) {
    if ((cbodies_flag & (1 << k)) == 0) continue;
    float alt = alt_container[k];
    float rr = R * clamp((90.0 - alt) / 90.0, 0.0, 1.1);
    vec2 at = chart(azm_container[k], rr, north);
    float size = k == 3 ? 0.034 : (k == 0 ? 0.03 : 0.02);
    float dist = length(p - at);
    float body = 1.0 - smoothstep(size - px, size + px, dist);
    float glow = (1.0 - smoothstep(size, size * 2.2, dist)) * 0.5;
    float seen = alt > 0.0 ? 1.0 : 0.45;
    vec3 col = body_colour(k);
    c = mix(c, vec4(col, seen * 0.6), glow * seen);
    c = mix(c, vec4(col, seen), body);
  }

  fragment = c * vec4(1.0, 1.0, 1.0, _Color2.a);
#endif
}
#endif
