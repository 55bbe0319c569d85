/*
 * Checks ParseEffect, which turns effect text into parameters, techniques, passes with their
 * render states, and per-pass vertex and fragment sources. On failure it returns something false
 * and writes into the error string where reading stopped. One test reads a well-formed file with
 * two techniques; the other feeds a table of broken files.
 */
#include <gtest/gtest.h>

#include "platform/gl/EffectFile.h"

namespace {

// Three parameters, then technique Plain with one pass and ToonPaintInk with two. Each shader body
// runs from its vertex or fragment line to the next end line, and the file still parses with the
// opening # line in it.
constexpr const char* kTwoPasses = R"(# two passes
parameter matrix WVProj
parameter vector Diffuse
parameter texture MeshTex

technique Plain
pass Only
vertex
void main() { gl_Position = vec4(0); }
end
fragment
void main() {}
end

technique ToonPaintInk
pass Paint
state CULLMODE 3
vertex
  void main() {
    gl_Position = WVProj * vec4(0, 0, 0, 1);
  }
end
fragment
void main() {}
end
pass Ink
state CULLMODE 2
state ZWRITEENABLE 0
vertex
void main() { gl_Position = vec4(1); }
end
fragment
void main() {}
end
)";

TEST(EffectFile, ReadsParametersTechniquesPassesStatesAndShaders) {
  std::string error;
  const auto effect = ParseEffect(kTwoPasses, error);
  ASSERT_TRUE(effect) << error;
  ASSERT_EQ(effect->parameters.size(), 3u);
  EXPECT_EQ(effect->parameters[0].kind, EffectParameter::Matrix);
  EXPECT_EQ(effect->parameters[1].name, "Diffuse");
  EXPECT_EQ(effect->parameters[2].kind, EffectParameter::Texture);
  ASSERT_EQ(effect->techniques.size(), 2u);
  const EffectTechnique& toon = effect->techniques[1];
  EXPECT_EQ(toon.name, "ToonPaintInk");
  ASSERT_EQ(toon.passes.size(), 2u);
  // Render state names map onto the D3D render-state enum with their numbers kept, and pass Paint
  // holds exactly one pair.
  EXPECT_EQ(toon.passes[0].states,
            (std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>>{{D3DRS_CULLMODE, 3}}));
  EXPECT_EQ(toon.passes[1].states.size(), 2u);
  // States keep their file order, so Ink's second state is ZWRITEENABLE.
  EXPECT_EQ(toon.passes[1].states[1].first, D3DRS_ZWRITEENABLE);
  EXPECT_NE(toon.passes[0].vertexSource.find("gl_Position = WVProj"), std::string::npos);
  // The body keeps its text, indentation included, but not the end line that closes it.
  EXPECT_EQ(toon.passes[0].vertexSource.find("end"), std::string::npos);
}

struct BadCase {
  const char* what;
  const char* text;
  // A fragment the error must contain. It is usually the line number, but for the pass missing its
  // fragment shader it is the word lacks.
  const char* line;  // expected in the message
};

TEST(EffectFile, MalformedFilesAreRefusedWithTheLine) {
  const BadCase cases[] = {
      {"unknown parameter kind", "parameter colour Tint\n", "line 1"},
      {"parameter declared twice", "parameter vector A\nparameter matrix A\n", "line 2"},
      {"pass outside a technique", "pass P\n", "line 1"},
      {"unknown state", "technique T\npass P\nstate WOBBLE 1\n", "line 3"},
      {"state value not a number", "technique T\npass P\nstate CULLMODE ccw\n", "line 3"},
      {"shader without end", "technique T\npass P\nvertex\nvoid main(){}\n", "line 3"},
      {"stray words", "technique T\nhello\n", "line 2"},
      {"pass without fragment shader", "technique T\npass P\nvertex\nx\nend\n", "lacks"},
  };
  for (const BadCase& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseEffect(c.text, error)) << c.what;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
