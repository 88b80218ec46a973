// The compass rose of compass mode, on a quad about the observer's pin: the rose picture (_MainTex:
// ring, ticks and the letters N, E, S, W, north up, bearings clockwise) inside the quad's inner
// 86%, and a heading arrow (a lubber mark) just outside the ring.
//
// "_SET_ROTATON" carries the heading. When its second component is set (the arrow is fixed), the
// arrow stands at the top of the quad and the rose turns: north sits at that many radians
// clockwise from the top (−2π × heading, so facing east puts north on the left). Otherwise the
// rose keeps north at the top and the arrow turns clockwise to the heading, given as 60 × the
// heading's fraction of a turn in the first component.
//
// With "_Marks" 1 (a property block on a second quad over the rose) it draws the bodies instead: a
// dot per body on the map (bit k − 1 of the global int "cbodies_flag") at its azimuth
// ("azm_container"[k − 1], degrees) just inside the ring, turning with the rose: filled while the
// body is above the horizon ("alt_container"[k − 1] > 0), a ring of its colour below it.
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma default _Marks 0
precision highp float;
precision highp int;

uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform sampler2D _MainTex;
uniform vec4 _SET_ROTATON;
uniform float _Marks;
uniform int cbodies_flag;
uniform float azm_container[7];
uniform float alt_container[7];

#ifdef VERTEX
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec2 in_uv;
out vec2 uv;
void main() {
  uv = in_uv;
  gl_Position = qv_MatrixVP * qv_ObjectToWorld * vec4(in_position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 uv;
out vec4 fragment;

const float PI = 3.14159265358979;
const float ROSE = 0.86;  // the rose picture's rim, in quad half-widths

// Source-over of `top` on `base`, both straight alpha.
vec4 over(vec4 base, vec4 top) {
  float a = top.a + base.a * (1.0 - top.a);
  vec3 c = a > 0.0 ? (top.rgb * top.a + base.rgb * base.a * (1.0 - top.a)) / a : vec3(0.0);
  return vec4(c, a);
}

// The point `p` turned clockwise by `a` radians.
vec2 turned(vec2 p, float a) {
  float c = cos(a), s = sin(a);
  return vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}

// The arrow at the top of the quad: a triangle pointing at the ring, white-edged.
vec4 arrow(vec2 p, float aa) {
  float tip = ROSE * 1.005, base = 0.995, half_width = 0.075;
  float t = clamp((p.y - tip) / (base - tip), 0.0, 1.0);
  float side = abs(p.x) - half_width * t;
  float inside = max(max(side, tip - p.y), p.y - base);
  float fill = 1.0 - smoothstep(-aa, aa, inside);
  float edge = 1.0 - smoothstep(-aa, aa, inside + 0.018);
  vec3 c = mix(vec3(1.0), vec3(1.0, 0.36, 0.2), edge);
  return vec4(c, fill);
}

#include "include/body_colours.glsl"

void main() {
  vec2 p = uv * 2.0 - 1.0;
  float aa = max(fwidth(p.x), 1e-4) * 1.2;
  bool fixed_arrow = _SET_ROTATON.x == 0.0;
  // North's angle clockwise from the top of the quad.
  float north = fixed_arrow ? _SET_ROTATON.y : 0.0;

  if (_Marks > 0.5) {
    vec4 col = vec4(0.0);
    for (int k = 0; k < 7; ++k) {
      if ((cbodies_flag & (1 << k)) == 0) continue;
      float a = azm_container[k] * PI / 180.0 + north;
      vec2 at = 0.53 * ROSE * vec2(sin(a), cos(a));
      float d = length(p - at);
      float r = 0.05;
      float disc = 1.0 - smoothstep(r - aa, r + aa, d);
      float edge = (1.0 - smoothstep(r + 0.012 - aa, r + 0.012 + aa, d)) * (1.0 - disc);
      col = over(col, vec4(0.02, 0.03, 0.08, edge * 0.9));
      if (alt_container[k] > 0.0) {
        col = over(col, vec4(body_colour(k), disc));
      } else {
        // Below the horizon: only a ring of the body's colour.
        float ring = disc * smoothstep(r - 0.022 - aa, r - 0.022 + aa, d);
        col = over(col, vec4(body_colour(k), ring * 0.85));
      }
    }
    if (col.a <= 0.0) discard;
    fragment = col;
    return;
  }

  vec2 q = turned(p, -north) / ROSE;  // the rose picture's own frame, north up
  vec4 col = length(q) < 1.0 ? texture(_MainTex, q * 0.5 + 0.5) : vec4(0.0);
  float heading = fixed_arrow ? 0.0 : _SET_ROTATON.x / 60.0 * 2.0 * PI;
  col = over(col, arrow(turned(p, -heading), aa));
  if (col.a <= 0.0) discard;
  fragment = col;
}
#endif
