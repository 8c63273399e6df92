// The checks of a component's set-up that stand where the set-up is used, one line each. A
// failed check logs an error naming the component's class and object, the problem, and the
// place in the code that checked; the call returns whether the check passed, so that the caller
// can skip what cannot work.
//
//   if (!ExpectSet(*this, camera)) return;          // a field declared with f.Required(...)
//   Expect(screen != nullptr, *this, "the scene has no WorkersScreen; the counter is not shown");
//
// A content file that leaves a required field unset is rejected at load; ExpectSet covers the
// components that code puts together.
#pragma once

#include <string_view>

#include "engine/SourceLocation.h"

class Component;

// Logs "<Class> on '<object>': <problem>" with the place of the call when `ok` is false.
bool Expect(bool ok, const Component& component, std::string_view problem,
            SourceLocation where = SourceLocation::current());

// Whether the required field at `field` (declared in the component's Fields) is set; if not,
// logs "'<name>' is not set; <consequence>" as Expect does.
bool ExpectSetAt(Component& component, const void* field, SourceLocation where);

template <class R>
bool ExpectSet(Component& component, const R& field, SourceLocation where = SourceLocation::current()) {
  return ExpectSetAt(component, &field, where);
}
