// The game-wide widgets' classes, by their content names.
#include "ui/WidgetsRegistration.h"

#include "engine/TypeRegistry.h"
#include "ui/CellProgressBarComponent.h"
#include "ui/LineProgressBarComponent.h"
#include "ui/SideArrowScreen.h"

// Registers the three widget component classes with the shared TypeRegistry, each under a string
// equal to its class name, which content uses to name it.
void RegisterWidgetTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<SideArrowScreen>("SideArrowScreen");
  r.AddComponentType<LineProgressBarComponent>("LineProgressBarComponent");
  r.AddComponentType<CellProgressBarComponent>("CellProgressBarComponent");
}
