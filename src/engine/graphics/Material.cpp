// Material: parameter look-ups, the copy and the reflected fields.
#include "engine/graphics/Material.h"

#include "engine/Reflection.h"

float Material::GetFloat(const std::string& name) const {
  auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

glm::vec4 Material::GetColor(const std::string& name) const {
  auto it = colors.find(name);
  return it == colors.end() ? glm::vec4(0.0f) : it->second;
}

std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>();
  // Through the reflected fields, so a field added later is copied too. A material refers to no
  // other object, so references have nothing to remap.
  // NOTE: CopyFields takes its source by non-const reference but only reads it.
  CopyFields(*copy, const_cast<Material&>(*this), [](Object* o) { return o; });
  return copy;
}

void Material::Fields(FieldVisitor& f) {
  Object::Fields(f);
  f("shader", shader);
  f("color", color);
  f("floats", floats);
  f("colors", colors);
}
