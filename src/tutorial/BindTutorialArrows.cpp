// Finds the single world arrow and screen arrow, inactive ones included.
#include "tutorial/BindTutorialArrows.h"

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "tutorial/TutorialArrow2DComponent.h"
#include "tutorial/TutorialArrowComponent.h"

// Passing true includes inactive objects, so an arrow hidden in the scene is still found. A
// missing arrow only warns: its reference stays empty, and TutorSystem checks for that before
// using it.
void BindTutorialArrows(GameData& game, Scene& scene) {
  game.TutorialArrow = scene.FindObjectOfType<TutorialArrowComponent>(true);
  game.TutorialArrow2D = scene.FindObjectOfType<TutorialArrow2DComponent>(true);
  if (!game.TutorialArrow) Log::Warning("The scene has no TutorialArrowComponent; the tutorial shows no world arrow");
  if (!game.TutorialArrow2D) Log::Warning("The scene has no TutorialArrow2DComponent; the tutorial shows no screen arrow");
}
