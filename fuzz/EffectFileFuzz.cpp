// The effect file from whatever text it holds: refused, or every pass has both of its shaders
// and every parameter a name of its own, as the device that compiles it needs.
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "platform/gl/EffectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto effect = ParseEffect(TextOf(data, size), error);
  if (!effect) return 0;
  std::set<std::string> names;
  for (const EffectParameter& parameter : effect->parameters) {
    Require(names.insert(parameter.name).second, "parameters have names of their own");
  }
  for (const EffectTechnique& technique : effect->techniques) {
    for (const EffectPass& pass : technique.passes) {
      Require(!pass.vertexSource.empty() && !pass.fragmentSource.empty(),
              "every pass has both shaders");
    }
  }
  return 0;
}
