/*
 * Builds shaders from source text and checks what their directives and uniforms turn into, then
 * wraps them in materials and checks that values come back as set. A material reads through its
 * shader: unset properties, the queue and the set of known names come from there until the
 * material overrides them. Shaders are registered under the path given to from_source, so the
 * tests use separate paths. Global values and keywords are shared by the whole program, and the
 * test that sets them also clears them.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "tests/engine/render/log_capture.h"

namespace qv::test {
namespace {

using namespace engine;

// It has no directive for blending or depth writes, so both must follow from the queue.
// `_Values[8], _Scale` puts an array and a plain float in one declaration, so the parser has to
// split the list and give the size 8 to the first name only.
const char* kTintSource = R"(
#pragma keywords _RED _GREEN
#pragma queue Transparent+10
#pragma default _Color 1 0.5 0.25 1
#pragma cull back
precision highp float;
uniform mediump vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Values[8], _Scale;
#ifdef VERTEX
void main() { gl_Position = vec4(0.0); }
#endif
#ifdef FRAGMENT
out vec4 o;
void main() { o = _Color; }
#endif
)";

TEST(ShaderTest, ReadsDirectivesAndUniformsAndBuildsVariantSources) {
  auto s = Shader::from_source("test/material/tint", kTintSource);
  // The named queue plus its offset: Transparent is 3000, and 3000 + 10 = 3010.
  EXPECT_EQ(s->render_queue(), 3010);
  EXPECT_EQ(s->blend(), BlendMode::Alpha);  // a transparent queue blends unless told otherwise
  EXPECT_FALSE(s->zwrite());
  EXPECT_EQ(s->cull(), CullMode::Back);
  EXPECT_EQ(s->keywords(), (std::set<std::string>{"_RED", "_GREEN"}));
  // Must be an ASSERT, since the next line dereferences the pointer.
  ASSERT_NE(s->uniform(property_id("_Values")), nullptr);
  EXPECT_EQ(s->uniform(property_id("_Values"))->array_size, 8);
  EXPECT_EQ(s->uniform(property_id("_Color"))->type, "vec4");
  EXPECT_TRUE(s->has_property("_Scale"));
  EXPECT_TRUE(s->has_property("_MainTex_ST"));  // a sampler's scale/offset companion
  EXPECT_FALSE(s->has_property("_Nope"));
  EXPECT_EQ(Shader::find("test/material/tint"), s);

  // Only declared keywords reach a variant, sorted, whether from the material or the globals.
  auto kw = s->variant_keywords({"_GREEN", "_OTHER"}, {"_RED", "_GLOBAL_ONLY"});
  EXPECT_EQ(kw, (std::vector<std::string>{"_GREEN", "_RED"}));
  // The flag picks the stage: false gives the fragment source, as the FRAGMENT define checked
  // below shows.
  std::string fragment = s->stage_source(false, kw);
  // rfind with position 0 can match only at the start, so this means "begins with". GLSL needs
  // `#version` ahead of everything else, defines included.
  EXPECT_EQ(fragment.rfind("#version 300 es\n", 0), 0u);
  EXPECT_NE(fragment.find("#define FRAGMENT 1"), std::string::npos);
  EXPECT_NE(fragment.find("#define _GREEN 1"), std::string::npos);
  EXPECT_EQ(fragment.find("#pragma keywords"), std::string::npos);  // the engine's directives go
}

TEST(ShaderTest, MultiCompileLinesDeclareKeywordsToo) {
  auto s = Shader::from_source("test/material/multi",
                               "#pragma multi_compile _ _SHOW_LINES\n"
                               "#pragma shader_feature __ _WithDome\n");
  // The bare `_` and `__` stand for the variant with no keyword, so they must not turn up as
  // keywords themselves.
  EXPECT_EQ(s->keywords(), (std::set<std::string>{"_SHOW_LINES", "_WithDome"}));
  EXPECT_EQ(s->body().find("multi_compile"), std::string::npos);
}

TEST(ShaderTest, WithoutDeclaredKeywordsEveryEnabledOneIsDefined) {
  auto s = Shader::from_source("test/material/open", "uniform vec4 _Color;\n");
  // With no declared set there is nothing to filter by: both lists are merged and sorted, giving
  // _A before _B although _B is passed first.
  EXPECT_EQ(s->variant_keywords({"_B"}, {"_A"}), (std::vector<std::string>{"_A", "_B"}));
  // A source with no queue directive is opaque geometry, and the blend and depth settings follow
  // from that.
  EXPECT_EQ(s->render_queue(), render_queue::kGeometry);
  EXPECT_EQ(s->blend(), BlendMode::Off);
  EXPECT_TRUE(s->zwrite());
}

TEST(MaterialTest, PropertiesDefaultsAndTextureScaleOffset) {
  Material m(Shader::from_source("test/material/props", kTintSource));
  EXPECT_EQ(m.get_color("_Color"), Color(1, 0.5f, 0.25f, 1));  // the shader's default
  m.set_color("_Color", Color::red());
  EXPECT_EQ(m.get_color("_Color"), Color::red());
  m.set_float("_Scale", 2.5f);
  // An int goes into the same slot as the float, so 3 replaces 2.5 and get_float sees it.
  m.set_int("_Scale", 3);
  EXPECT_FLOAT_EQ(m.get_float("_Scale"), 3.0f);
  m.set_float_array("_Values", {1, 2, 3});
  // Three values in an array declared with eight come back as three, not padded to the declared
  // size.
  EXPECT_EQ(m.get_float_array("_Values"), (std::vector<float>{1, 2, 3}));

  // Before anything is set, the scale reads as 1, not as the zero an unknown property gives.
  EXPECT_EQ(m.get_texture_scale("_MainTex"), Vec2(1, 1));
  m.set_texture_offset("_MainTex", {0.25f, 0.5f});
  m.set_texture_scale("_MainTex", {2, 3});
  // Scale sits in x and y, offset in z and w. The offset was set first, so setting the scale must
  // keep the other half of the vector.
  EXPECT_EQ(m.get_vector("_MainTex_ST"), Vec4(2, 3, 0.25f, 0.5f));

  Material copy = m;  // renderer.material() copies: the copy changes alone
  copy.set_color("_Color", Color::blue());
  copy.enable_keyword("_RED");
  EXPECT_EQ(m.get_color("_Color"), Color::red());
  EXPECT_FALSE(m.is_keyword_enabled("_RED"));
  EXPECT_TRUE(copy.is_keyword_enabled("_RED"));
}

TEST(MaterialTest, AnUnknownNameIsLoggedOnceAndReadsAsZero) {
  Material m(Shader::from_source("test/material/unknown", kTintSource));
  // Starts after the shader is built, so lines logged while building it are not counted.
  LogCapture log;
  m.set_float("_Typo", 1);
  m.set_float("_Typo", 2);
  EXPECT_FLOAT_EQ(m.get_float("_Typo2"), 0.0f);
  // The match is on part of a line, so "_Typo" also finds the line about _Typo2: 1 + 1 = 2.
  // Logging the second set_float as well would make it 3.
  EXPECT_EQ(log.count_containing("_Typo"), 2);  // one line for _Typo, one for _Typo2
  EXPECT_EQ(log.count_containing("_Color"), 0);

  Material none;  // no shader at all: still no crash
  none.set_color("_Color", Color::red());
  EXPECT_EQ(none.render_queue(), render_queue::kGeometry);
}

TEST(MaterialTest, RenderQueueFollowsTheShaderUntilSet) {
  Material m(Shader::from_source("test/material/queue", kTintSource));
  EXPECT_EQ(m.render_queue(), 3010);
  EXPECT_TRUE(m.transparent());
  // 2000 overrides the shader's 3010, and transparent() goes by the queue in effect, not by the
  // shader's own.
  m.set_render_queue(2000);
  EXPECT_FALSE(m.transparent());
  // A queue of -1 drops the override, so the shader's 3010 shows through again.
  m.set_render_queue(-1);
  EXPECT_EQ(m.render_queue(), 3010);
}

TEST(ShaderTest, GlobalsAndKeywords) {
  // Globals outlive a test, so they are cleared here against leftovers and again at the end for
  // the tests that follow.
  Shader::clear_globals();
  Shader::set_global_vector("_Sun", {1, 2, 3, 0});
  Shader::set_global_float_array("alt_container", {5, 6});
  Shader::enable_keyword("_Second_Display");
  EXPECT_EQ(Shader::get_global_vector("_Sun"), Vec4(1, 2, 3, 0));
  EXPECT_EQ(Shader::get_global_float_array("alt_container"), (std::vector<float>{5, 6}));
  EXPECT_TRUE(Shader::is_keyword_enabled("_Second_Display"));
  Shader::disable_keyword("_Second_Display");
  EXPECT_FALSE(Shader::is_keyword_enabled("_Second_Display"));
  EXPECT_EQ(Shader::get_global_float("_Missing"), 0.0f);
  Shader::clear_globals();
}

// Sprites, lines and text share the meshes' unlit shader and are set apart by their material's
// queue: there they blend and leave the depth buffer alone.
TEST(MaterialTest, TheDefaultSpriteMaterialIsTheUnlitShaderInTheTransparentQueue) {
  const Material& sprite = *default_sprite_material();
  const Material& mesh = *default_unlit_material();
  ASSERT_NE(sprite.shader(), nullptr);
  EXPECT_EQ(sprite.shader(), mesh.shader());
  EXPECT_EQ(sprite.render_queue(), render_queue::kTransparent);
  // blend_for and zwrite_for are given the material's queue, not the shader's, which is how one
  // shader object yields both sets of answers.
  EXPECT_EQ(sprite.shader()->blend_for(sprite.render_queue()), BlendMode::Alpha);
  EXPECT_FALSE(sprite.shader()->zwrite_for(sprite.render_queue()));
  EXPECT_EQ(mesh.render_queue(), render_queue::kGeometry);
  EXPECT_EQ(mesh.shader()->blend_for(mesh.render_queue()), BlendMode::Off);
  EXPECT_TRUE(mesh.shader()->zwrite_for(mesh.render_queue()));
}

TEST(ShaderTest, BuiltInShadersAreFound) {
  auto s = Shader::find("unlit");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->has_property("_MainTex"));
  EXPECT_EQ(s->render_queue(), render_queue::kGeometry);
  LogCapture log;
  // A miss returns null and logs the name that was asked for.
  EXPECT_EQ(Shader::find("no/such/shader"), nullptr);
  EXPECT_EQ(log.count_containing("no/such/shader"), 1);
}

}  // namespace
}  // namespace qv::test
