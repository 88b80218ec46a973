// The interface: vertices in screen pixels, the texture (white when none) times the vertex
// colour, alpha blended over whatever the cameras drew, never depth tested.
#pragma queue Overlay
#pragma blend alpha
#pragma zwrite off
#pragma ztest off
precision highp float;

uniform mat4 qv_MatrixVP;
uniform sampler2D _MainTex;

#ifdef VERTEX
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec2 in_uv;
layout(location = 2) in vec4 in_color;
out vec2 uv;
out vec4 tint;
void main() {
  uv = in_uv;
  tint = in_color;
  gl_Position = qv_MatrixVP * vec4(in_position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
out vec4 fragment;
void main() { fragment = texture(_MainTex, uv) * tint; }
#endif
