// Material: an asset naming the shader that draws a surface and the values that shader reads:
// a main colour plus named float and colour parameters ("_EffectAmount" greys a UI image).
// Content files set every field; game code reads and writes parameters by name at run time.
// Objects that share one Material change together; give one its own copy with Clone(), or with
// MaterialStore::Copy when the copy must outlive the code that made it (see MaterialStore.h).
#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/Object.h"

class Material final : public Object {
 public:
  std::string shader = "Standard";
  glm::vec4 color{1.0f};  // the main colour, multiplied into the surface
  std::map<std::string, float> floats;
  std::map<std::string, glm::vec4> colors;

  // A parameter the material does not have reads as 0 (black for colours), as shaders read an
  // unset uniform; HasFloat / HasColor tell the two apart.
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  bool HasFloat(const std::string& name) const { return floats.count(name) != 0; }
  glm::vec4 GetColor(const std::string& name) const;
  void SetColor(const std::string& name, glm::vec4 value) { colors[name] = value; }
  bool HasColor(const std::string& name) const { return colors.count(name) != 0; }

  // An independent copy of every field; the caller owns it.
  std::unique_ptr<Material> Clone() const;

  void Fields(FieldVisitor& f) override;
};
