// The tutorial folder's classes, by their content names.
#include "tutorial/TutorialRegistration.h"

#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"
#include "tutorial/TutorSystem.h"
#include "tutorial/TutorialArrow2DComponent.h"
#include "tutorial/TutorialArrowComponent.h"
#include "tutorial/TutorialScreen.h"

// The strings are the keys content uses, so they must stay the same if a class is renamed.
// TutorSystem is a game system and goes through RegisterGameSystem instead of AddComponentType.
void RegisterTutorialTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<TutorialArrowComponent>("TutorialArrowComponent");
  r.AddComponentType<TutorialArrow2DComponent>("TutorialArrow2DComponent");
  r.AddComponentType<TutorialScreen>("TutorialScreen");
  Tarvel::RegisterGameSystem<TutorSystem>(r, "TutorSystem");
}
