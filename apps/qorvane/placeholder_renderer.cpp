/*
 * Fills the frame with a clear colour and draws one flat-coloured quad over it with a single GLES
 * 3 program. render() makes its first GL objects through prepare(), which builds the program and
 * the quad's buffer once and keeps them for later frames. Both calls and the destructor need the
 * GL context current. If the program does not link, the frame keeps its clear colour and nothing
 * more is drawn.
 */
#include "apps/qorvane/placeholder_renderer.h"

#include <GLES3/gl3.h>

#include "engine/core/log.h"

namespace qv::app {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
void main() { gl_Position = vec4(position, 0.0, 1.0); }
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec3 colour;
out vec4 fragment;
void main() { fragment = vec4(colour, 1.0); }
)";

unsigned compile(GLenum kind, const char* source) {
  unsigned s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    engine::Log::error(std::string("placeholder shader: ") + log);
  }
  return s;
}

}  // namespace

PlaceholderRenderer::~PlaceholderRenderer() {
  if (program_) glDeleteProgram(program_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PlaceholderRenderer::prepare() {
  // Both results stick: a built program returns true at once, and a failed link returns false
  // without compiling again on the next frame.
  if (program_ || failed_) return !failed_;
  unsigned vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // A shader attached to a program is only marked for deletion here; GL frees it when the program
  // goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    failed_ = true;
    return false;
  }
  // Clip-space corners in strip order. Half as tall as wide, they look square on a screen twice as
  // tall as wide: at 1080×2160 both sides come to 324 pixels.
  const float quad[] = {-0.3f, -0.15f, 0.3f, -0.15f, -0.3f, 0.15f, 0.3f, 0.15f};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The null pointer is an offset into the buffer bound above, so the vertex array and the buffer
  // must be bound before this call.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  return true;
}

void PlaceholderRenderer::render(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(kClear[0] / 255.0f, kClear[1] / 255.0f, kClear[2] / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!prepare()) return;
  glUseProgram(program_);
  glUniform3f(glGetUniformLocation(program_, "colour"), kQuad[0] / 255.0f, kQuad[1] / 255.0f,
              kQuad[2] / 255.0f);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace qv::app
