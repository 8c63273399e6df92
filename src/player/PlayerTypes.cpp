// The player folder's joystick, movement and character classes, by their content names.
#include "player/PlayerTypes.h"

#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"
#include "player/CharFreezingComponent.h"
#include "player/FootStepsComponent.h"
#include "player/FreezingScreen.h"
#include "player/FreezingSystem.h"
#include "player/JoystickSystem.h"
#include "player/KeyboardSteeringSystem.h"
#include "player/PlayerClothComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerControl.h"
#include "player/TriggerListenerComponent.h"

// Systems go through RegisterGameSystem and components through AddComponentType, both into the one
// shared registry. The strings are the names content files refer to, so renaming a C++ class must
// leave its string alone or existing content no longer finds the type. A new class of this group
// needs its header included above and a line here before content can name it.
void RegisterPlayerTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  Tarvel::RegisterGameSystem<JoystickSystem>(r, "JoystickSystem");
  Tarvel::RegisterGameSystem<KeyboardSteeringSystem>(r, "KeyboardSteeringSystem");
  Tarvel::RegisterGameSystem<PlayerControl>(r, "PlayerControl");
  r.AddComponentType<PlayerComponent>("PlayerComponent");
  r.AddComponentType<FootStepsComponent>("FootStepsComponent");
  r.AddComponentType<CharFreezingComponent>("CharFreezingComponent");
  r.AddComponentType<PlayerClothComponent>("PlayerClothComponent");
  r.AddComponentType<FreezingScreen>("FreezingScreen");
  Tarvel::RegisterGameSystem<FreezingSystem>(r, "FreezingSystem");
  r.AddComponentType<TriggerListenerComponent>("TriggerListenerComponent");
}
