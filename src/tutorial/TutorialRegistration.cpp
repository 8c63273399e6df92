// The tutorial folder's classes, by their content names.
#include "tutorial/TutorialRegistration.h"

#include "engine/TypeRegistry.h"
#include "tutorial/SideArrowScreen.h"

void RegisterTutorialTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<SideArrowScreen>("SideArrowScreen");
}
