// #include in shader files: the text put in place, nested files resolved next to the file that
// includes them, each file once, and paths outside the shader folder refused with the including
// file and line named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/shader.h"
#include "tests/engine/render/log_capture.h"

namespace qv::engine {
namespace {

// Works on real files in a temporary folder that is rebuilt for each test. The process id in its
// name keeps test programs running at the same time out of each other's files.
class ShaderIncludeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("qv_shader_include_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "include");
    // Names shape.glsl without a folder, although it lies in include/. It is found only if the
    // path is resolved from strokes.glsl and not from the top file.
    write("include/strokes.glsl",
          "uniform float _Stroke;\nfloat stroke() { return _Stroke; }\n#include \"shape.glsl\"\n");
    write("include/shape.glsl", "float shape() { return 2.0; }\n");
    write("outside.glsl", "float outside() { return 3.0; }\n");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it.
    std::ofstream(folder_ / name) << text;
  }
  std::shared_ptr<Shader> load(const std::string& text) {
    // Each call overwrites the same top.glsl, beside the include folder.
    write("top.glsl", text);
    return Shader::load_file((folder_ / "top.glsl").string());
  }

  std::filesystem::path folder_;
};

TEST_F(ShaderIncludeTest, PutsTheFilesInOnceWithNestedOnesBesideTheirIncluder) {
  test::LogCapture log;
  auto s = load(
      "#pragma queue Transparent\n"
      "#include \"include/strokes.glsl\"\n"
      "#include \"include/shape.glsl\"\n"
      "float main_part() { return stroke() + shape(); }\n");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  // include/strokes.glsl asks for "shape.glsl": the one in include/, and the second include of it
  // adds nothing.
  EXPECT_EQ(s->included_files(),
            (std::vector<std::string>{"include/strokes.glsl", "include/shape.glsl"}));
  EXPECT_EQ(s->body(),
            "\n"
            "#line 1 1\n"
            "uniform float _Stroke;\n"
            "float stroke() { return _Stroke; }\n"
            "#line 1 2\n"
            "float shape() { return 2.0; }\n"
            "#line 4 1\n"
            "#line 3 0\n"
            "\n"
            "float main_part() { return stroke() + shape(); }\n");
  EXPECT_TRUE(s->has_property("_Stroke"));  // an included file's uniforms are the shader's
  EXPECT_EQ(s->render_queue(), render_queue::kTransparent);
}

TEST_F(ShaderIncludeTest, RefusesPathsOutsideTheFolderAndNamesTheLineOfAMissingFile) {
  struct Case {
    const char* line;
    const char* logged;
  };
  // The last column is the part of the message that tells the reasons apart: a path that leaves
  // the folder, a file that does not exist, and a name without quotes.
  const Case cases[] = {
      {"#include \"../outside.glsl\"", "refused"},
      {"#include \"include/../../outside.glsl\"", "refused"},
      {"#include \"/etc/passwd\"", "refused"},
      {"#include \"include/none.glsl\"", "no file"},
      {"#include outside.glsl", "in quotes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test::LogCapture log;
    // Placed in a subfolder, the first two would reach outside.glsl in the shader folder.
    std::filesystem::create_directories(folder_ / "sub");
    write("sub/top.glsl", std::string("float a;\n") + c.line + "\nfloat b;\n");
    auto s = Shader::load_file((folder_ / "sub/top.glsl").string());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->body(), "float a;\n\nfloat b;\n");
    EXPECT_TRUE(s->included_files().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    // The top file is logged by its bare name, without folder or extension; an included file is
    // logged by its path.
    EXPECT_NE(log.lines[0].find("shader top:2:"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
  }
}

TEST_F(ShaderIncludeTest, AMissingFileInAnIncludedOneNamesThatFile) {
  write("include/broken.glsl", "float x;\n#include \"gone.glsl\"\n");
  test::LogCapture log;
  auto s = load("#include \"include/broken.glsl\"\n");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("shader include/broken.glsl:2: cannot include \"gone.glsl\""),
            std::string::npos)
      << log.lines[0];
}

TEST_F(ShaderIncludeTest, ASourceNotReadFromAFolderCannotInclude) {
  test::LogCapture log;
  // Source passed as text has no folder to resolve against, so even a file that exists in the
  // fixture's folder is not found. The log gives the shader's registered path as the place.
  auto s = Shader::from_source("test/include/bare", "#include \"include/shape.glsl\"\n");
  EXPECT_EQ(s->body(), "\n");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("shader test/include/bare:1: cannot include"), std::string::npos)
      << log.lines[0];
}

}  // namespace
}  // namespace qv::engine
