// ShaderGlobals: reads with the shader's default of zero for names never set.
#include "engine/graphics/ShaderGlobals.h"

glm::vec4 ShaderGlobals::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? glm::vec4(0.0f) : it->second;
}

float ShaderGlobals::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
