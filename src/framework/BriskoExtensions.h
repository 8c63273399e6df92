// BriskoExtensions: small helpers of the framework toolkit: use a reference or find one in the
// scene, enumeration names, and a random value in a (min, max) pair.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EnumNames.h"

namespace Tarvel {

struct BriskoExtensions {
  // The field itself if set, otherwise the first active scene component of its type.
  template <class T>
  static T* FindOrUse(T* field) {
    return field ? field : Engine::Current().scene().FindObjectOfType<T>();
  }
  template <class T>
  static T* FindOrUse(const Ref<T>& field) {
    return FindOrUse(field.get());
  }

  template <NamedEnum E>
  static std::string GetName(E value) {
    return EnumName(value);
  }
  template <NamedEnum E>
  static std::vector<std::string> GetNames(const std::vector<E>& values) {
    std::vector<std::string> names;
    names.reserve(values.size());
    for (E value : values) names.push_back(EnumName(value));
    return names;
  }

  // A random float in [minmax.x, minmax.y], both ends included.
  static float FromMinMax(glm::vec2 minmax) { return Engine::Current().random().Range(minmax.x, minmax.y); }
};

}  // namespace Tarvel
