// ShaderGlobals: named values every shader can read, set by game code (each campfire publishes
// "_ObjPos<n>" and "_Radius<n>" for the ground shader to thaw the snow around it).
// Vectors and floats are separate namespaces, as in a shader; a name never set reads as zero.
// Values last for the engine's life, through scene loads.
#pragma once

#include <map>
#include <string>

#include <glm/vec4.hpp>

#include "engine/EngineSystem.h"

class ShaderGlobals : public EngineSystem {
 public:
  void SetVector(const std::string& name, glm::vec4 value) { vectors_[name] = value; }
  glm::vec4 GetVector(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  // Whether a vector or a float of that name has been set.
  bool Has(const std::string& name) const {
    return vectors_.count(name) != 0 || floats_.count(name) != 0;
  }

  // Every value set so far, by name, for the renderer to upload.
  const std::map<std::string, glm::vec4>& vectors() const { return vectors_; }
  const std::map<std::string, float>& floats() const { return floats_; }

 private:
  std::map<std::string, glm::vec4> vectors_;
  std::map<std::string, float> floats_;
};
