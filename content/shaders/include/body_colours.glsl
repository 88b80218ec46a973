// The colour each body's mark has in the sky displays (the direction bar, the dome, the compass
// rose), by body number − 1: Moon, Venus, Mercury, Sun, Mars, Jupiter, Saturn.
//
//   #include "include/body_colours.glsl"
//   vec3 c = body_colour(3);   // the Sun

vec3 body_colour(int k) {
  if (k == 0) return vec3(0.86, 0.88, 0.92);  // Moon
  if (k == 1) return vec3(1.0, 0.95, 0.72);   // Venus
  if (k == 2) return vec3(0.72, 0.70, 0.68);  // Mercury
  if (k == 3) return vec3(1.0, 0.84, 0.2);    // Sun
  if (k == 4) return vec3(0.95, 0.45, 0.3);   // Mars
  if (k == 5) return vec3(0.93, 0.8, 0.62);   // Jupiter
  return vec3(0.95, 0.85, 0.55);              // Saturn
}
