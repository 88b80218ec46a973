// A temperature bar of the weather view: a vertical track whose lower part, up to the fill height
// "_yv" (in the bar's own units, the mesh's y), is filled with "_Color" times "_MainTex" (tiled
// and offset by "_MainTex_ST"), brighter towards the top of the fill; above it the track shows
// faintly. The fill's top edge is softened over a unit, so a moving level glides.
#pragma queue Transparent
#pragma default _Color 1 0.69 0.13 1
#pragma default _yv -11.1
precision highp float;

uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _yv;

#ifdef VERTEX
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec2 in_uv;
out vec2 uv;
out float level;
out float across;
void main() {
  uv = in_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  level = in_position.y;
  across = in_uv.x;
  gl_Position = qv_MatrixVP * qv_ObjectToWorld * vec4(in_position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in float level;
in float across;
out vec4 fragment;
const float BOTTOM = -11.1;
const float TOP = 21.65;
void main() {
  // Rounded sides: the track is a capsule across its width.
  float side = 1.0 - smoothstep(0.80, 1.0, abs(across * 2.0 - 1.0));
  float filled = 1.0 - smoothstep(_yv - 0.5, _yv + 0.5, level);
  float height = clamp((level - BOTTOM) / (TOP - BOTTOM), 0.0, 1.0);
  vec4 fill = texture(_MainTex, uv) * _Color;
  fill.rgb *= 0.55 + 0.45 * height;
  vec4 track = vec4(_Color.rgb * 0.35, 0.22);
  vec4 c = mix(track, fill, filled);
  fragment = vec4(c.rgb, c.a * side);
}
#endif
