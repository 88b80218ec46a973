// A status bar's line: "_Color" times "_MainTex" (tiled by "_MainTex_ST") along the line, with
// soft edges across it.
#pragma queue Transparent
#pragma default _Color 1 1 1 1
precision highp float;

uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;

#ifdef VERTEX
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec2 in_uv;
layout(location = 2) in vec4 in_color;
out vec2 uv;
out float across;
out vec4 tint;
void main() {
  uv = in_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  across = in_uv.y;
  tint = in_color;
  gl_Position = qv_MatrixVP * qv_ObjectToWorld * vec4(in_position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in float across;
in vec4 tint;
out vec4 fragment;
void main() {
  float edge = 1.0 - smoothstep(0.6, 1.0, abs(across * 2.0 - 1.0));
  vec4 c = texture(_MainTex, uv) * _Color * tint;
  fragment = vec4(c.rgb, c.a * edge);
}
#endif
