// FreezingSystem: finding the screen and refreshing it.
#include "player/FreezingSystem.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "player/FreezingScreen.h"

void FreezingSystem::OnInit() {
  screen = engine().scene().FindObjectOfType<FreezingScreen>(true);
  // A missing screen is reported once here and is not fatal, because OnUpdate tests the reference
  // before each use.
  if (!screen) Log::Error("FreezingSystem on '{}': the scene has no FreezingScreen; the cold is not shown", gameObject().name);
}

void FreezingSystem::OnUpdate() {
  // The screen needs the world by reference, so both must be present.
  if (screen && game) screen->Upd(*game);
}

void FreezingSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("screen", screen);
}
