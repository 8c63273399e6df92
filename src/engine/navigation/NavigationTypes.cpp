// The navigation classes, by the names content files use.
#include "engine/navigation/NavigationTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"

void RegisterNavigationTypes() { TypeRegistry::Instance().AddComponentType<NavMeshAgent>("NavMeshAgent"); }
