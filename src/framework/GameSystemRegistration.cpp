// The table of which callbacks each registered system class overrides.
#include "framework/GameSystemRegistration.h"

#include <unordered_map>

namespace Tarvel {

namespace {
// NOTE: like the TypeRegistry it accompanies, a process-wide table of compile-time facts:
// filled at registration, read when states are built.
std::unordered_map<std::type_index, SystemCallbacks>& Recorded() {
  static std::unordered_map<std::type_index, SystemCallbacks> recorded;
  return recorded;
}
}  // namespace

void RecordSystemCallbacks(std::type_index type, SystemCallbacks callbacks) { Recorded()[type] = callbacks; }

std::optional<SystemCallbacks> RecordedSystemCallbacks(std::type_index type) {
  auto it = Recorded().find(type);
  if (it == Recorded().end()) return std::nullopt;
  return it->second;
}

}  // namespace Tarvel
