// Without lighting: the texture (white when none) times the vertex colour times _Color. Opaque
// in its own queue; sprites, lines and text draw with it through a material in the Transparent
// queue, where it blends by alpha and leaves the depth buffer alone (default_sprite_material).
#pragma queue Geometry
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
out vec4 tint;
void main() {
  uv = in_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  tint = in_color * _Color;
  gl_Position = qv_MatrixVP * qv_ObjectToWorld * vec4(in_position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
out vec4 fragment;
void main() { fragment = texture(_MainTex, uv) * tint; }
#endif
