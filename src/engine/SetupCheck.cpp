#include "engine/SetupCheck.h"

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"

namespace {

// The source file from the project's top folder on ("src/...", "tests/..."): the same in every
// checkout.
std::string_view ShortFile(std::string_view file) {
  size_t from = 0;
  for (std::string_view top : {"/src/", "/tests/", "/bench/", "/fuzz/"})
    if (const size_t at = file.rfind(top); at != std::string_view::npos && at + 1 > from) from = at + 1;
  return file.substr(from);
}

}  // namespace

bool Expect(bool ok, const Component& component, std::string_view problem, SourceLocation where) {
  if (!ok)
    Log::Error("{} on '{}': {} ({}:{})", TypeRegistry::Instance().NameOf(component), component.gameObject().name,
               problem, ShortFile(where.file_name()), where.line());
  return ok;
}

bool ExpectSetAt(Component& component, const void* field, SourceLocation where) {
  for (const RequiredField& required : RequiredFields(component)) {
    if (required.value != field) continue;
    if (required.IsSet()) return true;
    return Expect(false, component,
                  "'" + std::string(required.name) + "' is not set; " + std::string(required.consequence), where);
  }
  // A mistake in the code, not in content: the check cannot tell, so it fails.
  return Expect(false, component, "ExpectSet was given a field that Fields does not declare required", where);
}
