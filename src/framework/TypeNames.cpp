// Short class names for log lines.
#include "framework/TypeNames.h"

#include <typeindex>

#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"

namespace Tarvel {

std::string ShortTypeName(const std::type_info& type) {
  if (const RegisteredType* registered = TypeRegistry::Instance().Find(std::type_index(type)))
    return registered->name;
  std::string name = ReadableTypeName(type);
  // Drop the qualifiers before the class's own name, not those inside template arguments.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace Tarvel
