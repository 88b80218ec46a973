// What goes into a shader is checked for NaN and infinities: which number of a value is not
// finite, and (in debug builds) the error each kind of setter logs, naming its owner and the
// property, once.
#include "engine/render/property_sheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/log_capture.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using namespace engine;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Wraps four numbers as a Vector value, so the cases below can be written in one line.
PropertyValue vector(Vec4 v) {
  PropertyValue p;
  p.type = PropertyType::Vector;
  p.vector = v;
  return p;
}

// The expected text is the property name, then the place of the bad number, then its value.
// Vectors give the place as a letter, arrays and matrices as indexes, and a single float gives
// none. An empty result means that every number checked is finite.
TEST(NonFinitePart, NamesTheFirstNumberThatIsNotFinite) {
  // The type is left at its default, which is read as a single number kept in vector.x; hence "_X
  // = nan" without a component.
  PropertyValue f;
  f.vector.x = kNaN;
  PropertyValue array;
  array.type = PropertyType::FloatArray;
  // Two bad entries: the scan must stop at index 2 and report -inf, not go on to the NaN at index
  // 3.
  array.array = {1, 2, -kInf, kNaN};
  PropertyValue matrix;
  matrix.type = PropertyType::Matrix;
  matrix.matrix.m[2][1] = kNaN;
  PropertyValue texture;
  texture.type = PropertyType::Texture;
  texture.vector.x = kNaN;  // not a number a texture hands over
  PropertyValue finite_array;
  finite_array.type = PropertyType::FloatArray;
  // The edges of what is still finite: the largest float, negative zero, and 1e-40, which is below
  // the smallest normal float (about 1.2e-38) and so is stored as a subnormal.
  finite_array.array = {std::numeric_limits<float>::max(), -0.0f, 1e-40f};

  struct Case {
    PropertyValue value;
    const char* want;
  };
  const Case cases[] = {
      {f, "_X = nan"},
      {vector({1, kInf, kNaN, 0}), "_X.y = inf"},
      {vector({1, 2, 3, -kInf}), "_X.w = -inf"},
      {array, "_X[2] = -inf"},
      {matrix, "_X[2][1] = nan"},
      {vector({1, 2, 3, 4}), ""},
      {finite_array, ""},
      {PropertyValue{}, ""},
      {texture, ""},
  };
  // The expected text is also the failure label, since the cases have no name of their own.
  for (const Case& c : cases)
    EXPECT_EQ(non_finite_part(c.value, "_X"), c.want) << c.want;
}

const char* kInputs = R"(
uniform vec4 _Color;
uniform float _Scale, _Values[4];
uniform mat4 _Turn;
uniform sampler2D _MainTex;
)";

class FiniteInputsTest : public SceneTest {
 protected:
  void SetUp() override {
#ifdef NDEBUG
    // GTEST_SKIP returns from SetUp, so the test body does not run; TearDown still does.
    GTEST_SKIP() << "the setters check their values in debug builds only";
#endif
    Shader::clear_globals();
  }
  void TearDown() override {
    // Takes out the NaN and infinite globals a test has set, so that later tests do not inherit
    // them.
    Shader::clear_globals();
    SceneTest::TearDown();
  }
};

TEST_F(FiniteInputsTest, EverySetterLogsANaNOnceNamingItsOwnerAndTheProperty) {
  // Each case its own material name: a line is logged once per owner and property.
  Mat4 turn;
  turn.m[0][3] = kNaN;
  // Holds the setter as a function, so one loop can run calls with different argument types
  // against a new material.
  struct Case {
    const char* what;
    std::function<void(Material&)> set;
    std::string want;  // the line's end, after "<owner>: "
  };
  const Case cases[] = {
      {"float", [](Material& m) { m.set_float("_Scale", kNaN); }, "_Scale = nan"},
      {"vector",
       [](Material& m) {
         m.set_vector("_Color", {0, 0, kInf, 1});
       },
       "_Color.z = inf"},
      {"colour", [](Material& m) { m.set_color("_Color", Color(kNaN, 0, 0, 1)); },
       "_Color.x = nan"},
      {"array",
       [](Material& m) {
         m.set_float_array("_Values", {0, kNaN});
       },
       "_Values[1] = nan"},
      {"matrix", [turn](Material& m) { m.set_matrix("_Turn", turn); }, "_Turn[0][3] = nan"},
      {"scale",
       [](Material& m) {
         // The scale fills x and y of _MainTex_ST and the offset z and w. A NaN in the scale's
         // first number is therefore reported as .x, and -inf in the offset's second number as .w.
         m.set_texture_scale("_MainTex", {kNaN, 1});
       },
       "_MainTex_ST.x = nan"},
      {"offset",
       [](Material& m) {
         m.set_texture_offset("_MainTex", {0, -kInf});
       },
       "_MainTex_ST.w = -inf"},
  };
  auto shader = Shader::from_source("test/finite/inputs", kInputs);
  for (const Case& c : cases) {
    Material m(shader);
    m.set_name(std::string("finite ") + c.what);
    LogCapture log;
    c.set(m);
    // The same bad value is set a second time, and the count below must still be one.
    c.set(m);
    // Stops the test here on a wrong count, because the next check reads lines[0].
    ASSERT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_EQ(log.lines[0], "material finite " + std::string(c.what) + ": shader input " + c.want +
                                " is not finite")
        << c.what;
  }
}

TEST_F(FiniteInputsTest, GlobalsAndPropertyBlocksAreCheckedToo) {
  LogCapture log;
  // Globals share one owner in the log, and a line appears once per owner and property. The names
  // are therefore kept to this test; one already reported elsewhere would stay silent here.
  Shader::set_global_vector("_FiniteSun", {1, kNaN, 0, 0});
  Shader::set_global_float("_FiniteHour", -kInf);
  auto* r = Object::create("Finite Sticker")->add_component<SpriteRenderer>();
  PropertyBlock block;
  block.set_color("_Color", Color::red());
  // The only bad value in the block: the red set before it is finite and must add no line.
  block.set_float("_FiniteFade", kNaN);
  // The expected line names the object "Finite Sticker", which the block learns of only when it is
  // handed to the renderer.
  r->set_property_block(block);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "global property: shader input _FiniteSun.y = nan is not finite",
                           "global property: shader input _FiniteHour = -inf is not finite",
                           "property block of Finite Sticker: shader input _FiniteFade = nan is "
                           "not finite"}));
}

TEST_F(FiniteInputsTest, FiniteValuesLogNothing) {
  LogCapture log;
  Material m(Shader::from_source("test/finite/quiet", kInputs));
  m.set_float("_Scale", std::numeric_limits<float>::max());
  m.set_color("_Color", Color(0, -0.0f, 1e-40f, 1));
  m.set_float_array("_Values", {1, 2, 3, 4});
  m.set_matrix("_Turn", Mat4::identity());
  m.set_texture_scale("_MainTex", {2, 2});
  // The smallest int is -2^31, a power of two, so it converts to a float exactly and stays finite.
  m.set_int("_Scale", std::numeric_limits<int>::min());
  Shader::set_global_vector("_FiniteQuiet", {1, 2, 3, 4});
  // The message after << is evaluated only when the check fails, so lines[0] is not read while the
  // list is empty.
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
}

}  // namespace
}  // namespace qv::test
