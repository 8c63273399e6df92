// The framework's switchable debug log hook.
#include "framework/LogExtensions.h"

#include "engine/Log.h"

namespace Tarvel {

void LogExtensions::Log(std::string_view message) {
  if (!enabled) return;
  ::Log::Info("{}", message);
}

}  // namespace Tarvel
