// Letters drawn as strokes, for shaders that write a few capitals without a font texture:
// distances in a letter's unit box, which the caller scales to its own size and inks with a
// smoothstep at the stroke's half width. Only N, E, S and W.
//
//   #include "include/strokes.glsl"
//   float d = letter((p - corner) / vec2(w, h), 0) * h;  // N; distance in p's units
//   float ink = 1.0 - smoothstep(stroke, stroke + px, d);

// Distance from `p` to the segment from `a` to `b`.
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}

// Distance to the strokes of one letter in a unit box (x, y in 0..1); letter: 0 N, 1 E, 2 S, 3 W.
float letter(vec2 p, int which) {
  float d = 1e3;
  if (which == 0) {
    d = min(d, segment(p, vec2(0.0, 0.0), vec2(0.0, 1.0)));
    d = min(d, segment(p, vec2(0.0, 1.0), vec2(1.0, 0.0)));
    d = min(d, segment(p, vec2(1.0, 0.0), vec2(1.0, 1.0)));
  } else if (which == 1) {
    d = min(d, segment(p, vec2(0.0, 0.0), vec2(0.0, 1.0)));
    d = min(d, segment(p, vec2(0.0, 1.0), vec2(0.9, 1.0)));
    d = min(d, segment(p, vec2(0.0, 0.5), vec2(0.7, 0.5)));
    d = min(d, segment(p, vec2(0.0, 0.0), vec2(0.9, 0.0)));
  } else if (which == 2) {
    d = min(d, segment(p, vec2(0.95, 0.95), vec2(0.2, 1.0)));
    d = min(d, segment(p, vec2(0.2, 1.0), vec2(0.0, 0.78)));
    d = min(d, segment(p, vec2(0.0, 0.78), vec2(0.2, 0.52)));
    d = min(d, segment(p, vec2(0.2, 0.52), vec2(0.8, 0.48)));
    d = min(d, segment(p, vec2(0.8, 0.48), vec2(1.0, 0.22)));
    d = min(d, segment(p, vec2(1.0, 0.22), vec2(0.8, 0.0)));
    d = min(d, segment(p, vec2(0.8, 0.0), vec2(0.05, 0.05)));
  } else {
    d = min(d, segment(p, vec2(0.0, 1.0), vec2(0.25, 0.0)));
    d = min(d, segment(p, vec2(0.25, 0.0), vec2(0.5, 0.65)));
    d = min(d, segment(p, vec2(0.5, 0.65), vec2(0.75, 0.0)));
    d = min(d, segment(p, vec2(0.75, 0.0), vec2(1.0, 1.0)));
  }
  return d;
}
