// The loading screen's progress bar: a rounded track whose left part, up to "_loading_value" of
// its length (the mesh's u), is filled with "_BarColor"; the track shows faintly beyond it. The
// whole bar takes the alpha of "_Color", which the loading screen fades with its backdrop.
#pragma queue Overlay
#pragma blend alpha
#pragma zwrite off
#pragma ztest off
#pragma default _Color 1 1 1 1
#pragma default _BarColor 1 0.69 0.13 1
#pragma default _loading_value 0
precision highp float;

uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform vec4 _Color;
uniform vec4 _BarColor;
uniform float _loading_value;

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
void main() {
  float filled = step(uv.x, clamp(_loading_value, 0.0, 1.0));
  float edge = 1.0 - smoothstep(0.6, 1.0, abs(uv.y * 2.0 - 1.0));
  vec4 track = vec4(_BarColor.rgb * 0.3, 0.5);
  vec4 c = mix(track, _BarColor, filled);
  fragment = vec4(c.rgb, c.a * edge * _Color.a);
}
#endif
