// Short class names for log lines: the name a class is registered under, otherwise its C++
// name without namespaces ("Bootstrap", not "Tarvel::Bootstrap").
#pragma once

#include <string>
#include <typeinfo>

namespace Tarvel {

std::string ShortTypeName(const std::type_info& type);

}  // namespace Tarvel
